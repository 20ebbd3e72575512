// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TBitBtn.h"

#include "platform/Accessibility.h"
#include "platform/Glyph.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

TBitBtn::TBitBtn(QWidget* parent)
    : QPushButton(parent)
{
    // Enter is the form's business (TForm), not the dialog logic of Qt's
    // auto-default buttons.
    setAutoDefault(false);
    setIconSize(QSize(18, 18));
    // A screen reader must hear "default" on the active button, not on Qt's.
    InstallAccessibility();
}

void TBitBtn::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}

void TBitBtn::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    update();
    AnnounceDefaultButtonChange(*this);
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // Qt smooths pictures when the device-pixel ratio is fractional; the glyph
    // is pixel art, sampled by nearest-neighbour instead (PixelArt.h). At a
    // whole ratio the hint is off anyway.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The focus rectangle belongs to the active button, which need not be
    // the focused one (Enter in the number field presses the default button).
    if (active_) {
        option.state |= QStyle::State_HasFocus;
        option.features |= QStyleOptionButton::DefaultButton;
    } else {
        option.state &= ~QStyle::State_HasFocus;
        option.features &= ~QStyleOptionButton::DefaultButton;
    }
    painter.drawControl(QStyle::CE_PushButton, option);
    if (active_) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
