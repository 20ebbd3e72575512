// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A form's layout is designed for form-font text 13 pixels high
// (kDesignTextHeight); where the font measures otherwise, the layout is
// scaled by the measured height / 13 so that the text fits as designed.

#include <functional>

class QFont;
class QWidget;

// Scales the geometry of every control in client, the client area's minimum
// size, and the fonts of form's labels that have fonts of their own, by factor.
void ScaleLayout(QWidget& form, QWidget* client, double factor);

// Where a font is a stand-in for a missing designed face (isStandIn), shrinks
// it a pixel at a time until every control's text in it fits the control as
// the form describes it.
// A designed face fits by design and is left as it is.
void FitTextsToControls(QWidget& form, const std::function<bool(const QFont&)>& isStandIn);
