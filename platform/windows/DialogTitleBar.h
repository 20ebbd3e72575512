// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A dialog's title bar drawn by the program itself, for where the window
// system draws none. Under Wayland a compositor without server-side
// decorations (weston, GNOME) leaves the title bar to the program, and Qt
// 6.4's own one draws the icon, minimise, maximise and close boxes on every
// window whatever its flags say: minimising a modal dialog there hides it
// with no way back, and the blocked main window with it. A dialog's bar here
// has the look of Qt's (same height, colours, centred title, the same close
// box in the same place) and only what a dialog's title bar has: the title,
// dragging to move the window, and the close box.

class QWidget;

// Gives dialog, a frameless window, a title bar of its own above everything
// it holds: at its first showing the dialog grows by the bar's height and its
// contents move down by as much. Lasts as long as the dialog.
void AddDialogTitleBar(QWidget& dialog);
