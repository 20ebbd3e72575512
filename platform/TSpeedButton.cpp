// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TSpeedButton.h"

#include "platform/Glyph.h"

TSpeedButton::TSpeedButton(QWidget* parent)
    : QPushButton(parent)
{
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // Push buttons in a QDialog start out auto-default, so Enter could otherwise press this one.
    setAutoDefault(false);
    setIconSize(QSize(18, 18));
}

void TSpeedButton::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}
