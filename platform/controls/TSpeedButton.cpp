// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TSpeedButton.h"

#include "platform/pictures/Glyph.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TSpeedButton::TSpeedButton(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setIconSize(QSize(18, 18));
}

void TSpeedButton::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    // As a push button draws itself, but with the glyph never smoothed: Qt
    // smooths pictures when the device-pixel ratio is fractional, and the
    // glyph is pixel art (PixelArt.h). At a whole ratio the hint is off anyway.
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}
