// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the user asks of the program while a long command works, held until
// the command is done and then handled in the order it came, as if the
// command had taken no time.
//
// Input from the window system waits in Qt's own queue meanwhile (see
// BusyCursor). What reaches the program by other ways is held here as one
// row of actions: events posted to the windows, and what assistive
// technology asks a control to do (press a button, change a text), which the
// controls' accessible interfaces and the windows' commands hand to
// RunWhenFree. While the program is busy its controls say so to assistive
// technology (their `busy` state), and read as usual otherwise.
//
// Held actions run one per pass of the event loop once the hold ends: an
// action that ends a modal loop (Enter answering a message) leaves the rest
// to the loop the program goes back to, so a command that shows a message
// ends before the next action runs. This sits below the controls, which
// hold through it, and below the busy cursor, which starts and ends it.

#include <functional>

// True while a long command works.
bool ProgramBusy();

// True while held actions wait their turn (during a long command, and after
// it until the last has run).
bool InputWaiting();

// Runs `action` now, or while the program is busy holds it to run after
// everything held before it. A held action with a `ready` test waits in its
// turn, as everything after it does, until the test passes (a key, until a
// window of the program has the focus again after a message), for a second at
// most.
void RunWhenFree(std::function<void()> action, std::function<bool()> ready = {});

// The busy cursor's side: the start of a long command, and its end, after
// which what was held runs. Nested calls count.
void BeginHolding();
void EndHolding();
