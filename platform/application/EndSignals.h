// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// SIGTERM and SIGHUP, the session's end, brought to the event loop: the
// handler itself only wakes the loop (next to nothing is safe inside a signal
// handler), and the loop then runs the program's answer.

class QObject;

// From now on SIGTERM and SIGHUP call onSignal on owner's event loop. Does
// nothing if they already do, or if the wake-up cannot be set up (the
// signals then keep their default handling).
void BridgeEndSignals(QObject& owner, void (*onSignal)());

// Undoes the bridge as its owner goes. While the program ends a late signal
// is ignored, so that it cannot change the exit status; otherwise the signals
// get their default handling back.
void UnbridgeEndSignals(bool ending);
