// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The busy cursor over every window of the program while a command works
// without returning to the event loop.
//
// The program runs everything on one thread, so no input is read while a
// long command works: the input waits in the window system's queue and is
// handled, once, after the command. Nothing may be dispatched meanwhile
// (that would handle the waiting input in the middle of the command), and
// nothing needs to be: Qt sends a change of the cursor, and a widget painted
// with repaint(), to the window system at once.

class QRect;
class QWidget;

class BusyCursor {
public:
    // Shows the busy cursor if `show`.
    explicit BusyCursor(bool show);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    bool shown() const { return shown_; }
    // Back to the usual cursor, before the command waits for the user.
    void end();
    // Draws `area` of `widget` (its children included) now, so that the
    // result of the command is on the screen before the input that waited
    // is handled.
    static void PaintNow(QWidget& widget, const QRect& area);

private:
    bool shown_ = false;
};
