// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A form's layout is designed for form-font text 13 pixels high
// (kDesignTextHeight); where the font measures otherwise, the layout is
// scaled by the measured height / 13 so that the text fits as designed.

class QWidget;

// Scales the geometry of every control in client, the client area's minimum
// size, and the fonts of form's labels that have fonts of their own, by factor.
void ScaleLayout(QWidget& form, QWidget* client, double factor);
