// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/FormToolTips.h"

#include "platform/controls/TLabel.h"

#include <QApplication>
#include <QPoint>
#include <QToolTip>
#include <QWidget>

namespace {

void ShowToolTipBelow(QWidget* control, const QPoint& globalPosition, const QString& text)
{
    // Qt puts a tooltip one cursor height below the point it is given; the
    // point is chosen so that the tip starts at the control's lower edge.
    constexpr int kCursorHeight = 16;
    const QPoint below(globalPosition.x() - 2, control->mapToGlobal(QPoint(0, control->height())).y() - kCursorHeight);
    QToolTip::showText(below, text, control);
}

} // namespace

void ShowToolTipOf(QWidget* target, const QWidget* client, const QPoint& globalPosition)
{
    // A label too long for the window shows its whole text.
    if (auto* label = qobject_cast<TLabel*>(target); label && label->elided()) {
        ShowToolTipBelow(label, globalPosition, label->wholeTextTip());
        return;
    }
    // The control is the target or the compound control it is part of.
    QWidget* control = target;
    while (control && control->toolTip().isEmpty() && control != client && !control->isWindow())
        control = control->parentWidget();
    if (!control || control->toolTip().isEmpty() || control == client) {
        QToolTip::hideText();
        return;
    }
    ShowToolTipBelow(control, globalPosition, control->toolTip());
}

void HideToolTipNow()
{
    // QToolTip::hideText() leaves the tip on screen a moment longer; a key
    // press must not.
    if (!QToolTip::isVisible())
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            window->hide();
    }
}
