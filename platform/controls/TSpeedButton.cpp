// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TSpeedButton.h"

TSpeedButton::TSpeedButton(QWidget* parent)
    : GlyphButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}
