// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's end.
//
// ExitProgram ends the process from anywhere on the UI thread, a modal
// dialog's loop included: it hides and destroys every window without running
// any handler of ours, destroys the application object so that Qt finalises
// (under X11 the clipboard passes to the desktop's clipboard manager) and
// exits with code 0. It deletes every top-level widget that has no parent, so
// windows are made with new; so is the application object it destroys, which
// nothing else deletes.

class QCoreApplication;
class QEvent;
class QObject;

// Gives app to ExitProgram to destroy. Without it the application object is
// its maker's to destroy, and ExitProgram leaves it be.
void DestroyOnExit(QCoreApplication* app);

[[noreturn]] void ExitProgram();

// Once ExitProgram has begun, the only events still delivered to a widget are
// Qt's bookkeeping of windows being destroyed: none reaches a handler of ours.
bool ProgramEnding();
bool DeliveredWhileEnding(const QObject* receiver, const QEvent* event);
