// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The tooltips of a form's controls. A tooltip comes up half a second after
// the pointer rests on a control that has tooltip text (the form style's
// wake-up delay), just below the control; a label too long for the window
// shows its whole text in one. A key press takes a showing tooltip away at
// once.

class QPoint;
class QWidget;

// How long the pointer rests on a control before its tooltip comes up.
constexpr int kToolTipDelay = 500; // milliseconds

// Shows the tooltip of the control at target (target itself or the compound
// control it is part of) for the pointer at globalPosition; hides the showing
// one if that control has none. Controls are looked for inside client only.
void ShowToolTipOf(QWidget* target, const QWidget* client, const QPoint& globalPosition);

void HideToolTipNow();
