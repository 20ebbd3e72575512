// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Under X11, another program reading our clipboard or primary selection has
// Qt encode the text for it (as UTF-8, room for three bytes a character at
// first) inside its handling of the X server's events, where a failed
// allocation cannot be caught and aborts the program. The guard refuses such
// a request beforehand when that room cannot be had, as one for a format the
// program does not offer: the other program gets nothing, ours goes on.
// Elsewhere (Wayland, offscreen, a build without xcb) it does nothing; so on
// Windows (ClipboardGuardWindows.cpp).

class QCoreApplication;

void GuardClipboardRequests(QCoreApplication& app);
