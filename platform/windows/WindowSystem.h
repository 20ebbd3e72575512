// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a window of the program asks of the windowing system, all in one place,
// so that the forms, the message dialog and the units never talk to it
// themselves:
//
//   - Being a dialog of another window: a dialog frame (title and close box,
//     no minimise or maximise box, not resizable), kept above its owner and
//     off the task bar. A window manager takes Alt+F4 itself and asks the
//     window to close; without one, the dialog can take the keys and ask the
//     same itself.
//   - Its place at its first showing: centred on the primary screen by its
//     outer size, frame included, to the device pixel at any scale where the
//     platform lets a program place its windows. Later showings keep the
//     place the window was left at.
//
// The frame round a window is known only once the window is mapped, and only
// some platforms tell it (WindowFrame.h); until then the window's own size
// stands for it.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Whether a dialog's title bar shows the application's icon or none.
enum class DialogIcon { Application, None };

// Gives window a dialog's frame. Called before the window is first shown.
// Under Wayland the frame is the program's own title bar (DialogTitleBar.h).
void SetDialogFrame(QWidget& window, DialogIcon icon);

// Alt+F4 in window asks it to close, as a window manager would.
void CloseOnAltF4(QWidget& window);

// Keeps dialog above owner's window and off the task bar, as its dialog.
void KeepAboveOwner(QWidget& dialog, QWidget& owner);

// The window a dialog opened now belongs to: the program's active window;
// where none is active (a Wayland compositor gives the keyboard to a window
// only when it has a keyboard to give), the running modal dialog, else the
// first shown window of the program that takes input. Null if none is shown.
QWidget* DialogOwner();

// Centres window on the primary screen at its first showing as a top-level
// window, by its outer size, and again once the frame is known if it was not
// yet. Lasts as long as the window. Does nothing under Wayland.
void CentreAtFirstShowing(QWidget& window);

// The top-left corner of a window of outer size frame centred on screen:
// (screen - frame) / 2 in each direction, truncated toward zero, 0 where
// negative, relative to the screen's own top-left corner.
QPoint CentredPosition(QSize frame, const QRect& screen);
