// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The frame round a top-level window, where the platform tells it. Only the
// window manager knows it, and only after it has mapped the window.
//
//   X11       the window manager announces it in the window's
//             _NET_FRAME_EXTENTS property, read from the X server; a property
//             change of the window is the moment to read it again.
//   others    nothing is announced (offscreen; Wayland, where the compositor
//             places the windows itself): no frame is known.
//
// Qt keeps its own copy of the frame (frameGeometry()), which it may have
// measured before the frame was finished and does not always measure again.

#include <QByteArray>
#include <QMargins>

#include <optional>

class QWidget;

// The frame the window manager has put round window, if it has announced one.
std::optional<QMargins> AnnouncedFrame(const QWidget& window);

// Whether the native event (as Qt hands it to a native event filter) may
// announce a change of window's frame.
bool MayAnnounceFrame(const QByteArray& eventType, const void* message, const QWidget& window);
