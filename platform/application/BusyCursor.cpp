// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

BusyCursor::BusyCursor(bool show)
{
    if (!show)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    shown_ = true;
}

BusyCursor::~BusyCursor()
{
    end();
}

void BusyCursor::end()
{
    if (!shown_)
        return;
    shown_ = false;
    QGuiApplication::restoreOverrideCursor();
}

void BusyCursor::PaintNow(QWidget& widget, const QRect& area)
{
    widget.repaint(area);
}
