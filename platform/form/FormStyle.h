// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The style every control of a form is drawn with: the platform style, with
// the forms' tooltip delay, and with a control that is disabled only because
// its window is (a disabled form keeps its look, see TForm) drawn as an
// enabled one. It is set on the forms' widgets only; Qt asks the style of the
// widget under the pointer for the tooltip delay.

class QStyle;
class QWidget;

// One for the program's lifetime; widgets never own the style they are given.
QStyle* TheFormStyle();

// Marks window as one whose controls, while only the window itself is
// disabled, are drawn as enabled ones.
void KeepEnabledLook(QWidget& window);
