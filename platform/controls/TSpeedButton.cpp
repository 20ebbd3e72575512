// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TSpeedButton.h"

#include "platform/controls/GlyphButton.h"
#include "platform/pictures/Glyph.h"

#include <QStyleOptionButton>

TSpeedButton::TSpeedButton(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    SetUpGlyphButton(*this);
}

void TSpeedButton::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintGlyphButton(*this, option, false);
}
