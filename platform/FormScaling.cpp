// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FormScaling.h"

#include "platform/TLabel.h"

#include <QComboBox>
#include <QFont>
#include <QWidget>

#include <cmath>

void ScaleLayout(QWidget& form, QWidget* client, double factor)
{
    const auto scaled = [factor](int value) { return int(std::lround(value * factor)); };
    if (QWidget* area = client) {
        const QSize size = area->minimumSize();
        area->setMinimumSize(scaled(size.width()), scaled(size.height()));
        for (auto* control : area->findChildren<QWidget*>()) {
            // Parts of compound controls (the base list's edit part) follow
            // their control.
            if (qobject_cast<QComboBox*>(control->parentWidget()))
                continue;
            const QRect r = control->geometry();
            control->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
        }
    }
    // Labels in fonts of their own are scaled with the layout; the controls in
    // the form font already have it at its measured size.
    for (auto* label : form.findChildren<TLabel*>()) {
        if (label->font() == form.font())
            continue;
        QFont labelFont = label->font();
        if (labelFont.pixelSize() > 0)
            labelFont.setPixelSize(scaled(labelFont.pixelSize()));
        else
            labelFont.setPointSizeF(labelFont.pointSizeF() * factor);
        label->setFont(labelFont);
    }
}
