// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The frame round a top-level window, where the platform tells it. Only the
// window manager knows it, and only after it has mapped the window.
//
//   X11       the window manager announces it in the window's
//             _NET_FRAME_EXTENTS property, read from the X server; a property
//             change of the window is the moment to read it again.
//   Windows   the frame is known from the start (WindowFrameWindows.cpp):
//             Qt's frameGeometry() has it, nothing is announced later.
//   others    nothing is announced (offscreen; Wayland, where the compositor
//             places the windows itself): no frame is known.
//
// Qt keeps its own copy of the frame (frameGeometry()), which it may have
// measured before the frame was finished and does not always measure again.
//
// The window system counts in device pixels; Qt's geometry is in
// device-independent pixels, the device pixels divided by the scale (the
// device-pixel ratio, from QT_SCALE_FACTOR, Xft.dpi or QT_FONT_DPI). At a
// fractional scale a device-independent position names only some device
// pixels (at 150 % two in three), so placing a window to the device pixel is
// done in device pixels, where the platform allows (X11 now).

#include <QByteArray>
#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// The frame the window manager has put round window, if it has announced one.
std::optional<QMargins> AnnouncedFrame(const QWidget& window);

// The window's client area (without the frame) in device pixels, and the
// screen the window system places it on (the whole X screen), where the
// platform tells them and Qt shows a single screen.
struct DevicePixels {
    QRect client;
    QRect screen;
};
std::optional<DevicePixels> WindowInDevicePixels(const QWidget& window);

// Moves window's client area to clientTopLeft in device pixels, the frame
// (as announced, in device pixels) round it. False where the platform does
// not allow it; then nothing is done.
bool MoveInDevicePixels(QWidget& window, QPoint clientTopLeft, QMargins frame);

// Whether the native event (as Qt hands it to a native event filter) may
// announce a change of window's frame.
bool MayAnnounceFrame(const QByteArray& eventType, const void* message, const QWidget& window);
