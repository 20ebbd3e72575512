// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A speed button: a push button with a glyph left of its caption that never
// takes the keyboard focus. It runs its click when the left mouse button,
// pressed over it, is released over it, and is drawn pressed while held over
// it. Its access letter still presses it (TForm), focus or not.

#include "platform/controls/GlyphButton.h"

class TSpeedButton : public GlyphButton {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent = nullptr);
};
