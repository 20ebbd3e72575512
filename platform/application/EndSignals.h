// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The session's end brought to the event loop, where the program's answer
// runs.
//
//   POSIX     SIGTERM and SIGHUP (EndSignalsPosix.cpp): the handler itself
//             only wakes the loop (next to nothing is safe inside a signal
//             handler), and the loop then runs the answer.
//   Windows   WM_ENDSESSION (EndSignalsWindows.cpp), the message a window
//             gets when the user logs off or shuts down and the session has
//             agreed to end: Windows ends the program once the message is
//             answered, so the answer runs before that, from the message.

class QObject;

// From now on the session's end calls onSignal on owner's event loop. Does
// nothing if it already does, or if the wake-up cannot be set up (the
// signals then keep their default handling).
void BridgeEndSignals(QObject& owner, void (*onSignal)());

// Undoes the bridge as its owner goes. While the program ends a late signal
// is ignored, so that it cannot change the exit status; otherwise the signals
// get their default handling back.
void UnbridgeEndSignals(bool ending);
