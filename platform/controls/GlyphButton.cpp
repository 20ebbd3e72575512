// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/GlyphButton.h"

#include "platform/pictures/Glyph.h"

#include <QStyleOptionButton>
#include <QStylePainter>

GlyphButton::GlyphButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setIconSize(QSize(18, 18));
}

void GlyphButton::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // Qt smooths pictures when the device-pixel ratio is fractional; the glyph
    // is pixel art, sampled by nearest-neighbour instead (PixelArt.h). At a
    // whole ratio the hint is off anyway.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QStyleOptionButton option;
    initStyleOption(&option);
    adjustLook(option);
    painter.drawControl(QStyle::CE_PushButton, option);
    paintOver(painter);
}
