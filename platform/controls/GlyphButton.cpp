// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/GlyphButton.h"

#include <QPen>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

void SetUpGlyphButton(QPushButton& button)
{
    button.setAutoDefault(false);
    button.setIconSize(QSize(18, 18));
}

void PaintGlyphButton(QPushButton& button, const QStyleOptionButton& option, bool framed)
{
    QStylePainter painter(&button);
    // Qt smooths pictures when the device-pixel ratio is fractional; the glyph
    // is pixel art, sampled by nearest-neighbour instead (PixelArt.h). At a
    // whole ratio the hint is off anyway.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawControl(QStyle::CE_PushButton, option);
    if (framed) {
        painter.setPen(QPen(button.palette().color(QPalette::WindowText), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(button.rect().adjusted(0, 0, -1, -1));
    }
}
