// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The busy cursor over every window of the program while a command works,
// and a long command's work run beside the windows.
//
// A command takes no input while it works: input that comes meanwhile waits
// and is handled, once, after the command, in the order it came, by whatever
// has the focus at each moment, as if the command had taken no time. A short
// command works on the program's own thread without returning to the event
// loop, so the input simply waits in the window system's queue; Qt sends a
// change of the cursor, and a widget painted with repaint(), to the window
// system at once.
//
// A long command hands its work to runBeside(), which runs it on a thread of
// its own while the windows go on painting and answering the window system
// (the window manager's ping, the end of the session, SIGTERM and SIGHUP,
// which end the program at once). The work must not touch a window or
// anything else of Qt's: it computes, and the command shows what it found
// once runBeside() returns. Meanwhile nothing changes a window: what comes
// by other ways than the window system's input (assistive technology's
// actions, the windows' commands) is held too (HeldInput.h), and the
// controls tell assistive technology that they are busy.

#include <functional>

class BusyCursor {
public:
    explicit BusyCursor(bool show);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    bool shown() const { return shown_; }
    // Back to the usual cursor, before the command waits for the user (a
    // message): the input that waited meanwhile goes, key by key, to what has
    // the focus when its turn comes, the message first.
    void end();
    // Runs work on another thread and returns when it is done, the program's
    // events handled meanwhile but for input, which is held back until then.
    // An exception that ends work is thrown again here. Should no thread be
    // had, work runs here, as a short command's would.
    static void RunBeside(const std::function<void()>& work);

private:
    void restore();

    bool shown_ = false;
};
