// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the two glyph buttons (TBitBtn, TSpeedButton) have in common. Free
// functions rather than a base class between them and QPushButton: such a
// class brings one more table of Qt's virtual functions for the dynamic
// linker to fill at every start-up.

class QPushButton;
class QStyleOptionButton;

// The set-up both share: Enter is the form's business (TForm), not the dialog
// logic of Qt's auto-default buttons, and the glyph is 18 pixels square.
void SetUpGlyphButton(QPushButton& button);

// Draws button as its style draws a push button in the state option gives,
// the glyph never smoothed, with a dark frame round it when framed.
void PaintGlyphButton(QPushButton& button, const QStyleOptionButton& option, bool framed);
