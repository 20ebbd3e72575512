// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/FormScaling.h"

#include "platform/controls/AccessLetter.h"
#include "platform/controls/TLabel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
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

namespace {

// Whether control's text, in font, fits the control as the form describes it
// (a label keeps that size until its text changes).
bool TextFits(const QWidget& control, const QFont& font)
{
    const QFontMetrics metrics(font);
    if (const auto* label = qobject_cast<const TLabel*>(&control)) {
        const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
        return metrics.horizontalAdvance(text) <= control.width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return true;
        const QRect room = label->contentsRect();
        const int flags = Qt::TextWordWrap * int(label->wordWrap());
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, label->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        if (button->text().isEmpty())
            return true;
        const int text = metrics.horizontalAdvance(WithoutAccessMark(button->text()));
        if (qobject_cast<const QRadioButton*>(button)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
            return text <= contents.width();
        }
        // A push button's caption and picture, within its frame and a margin.
        const int inside = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return text + picture <= inside && metrics.height() <= button->height() - 4;
    }
    return true;
}

} // namespace

void FitTextsToControls(QWidget& form, const std::function<bool(const QFont&)>& isStandIn)
{
    // The controls of each font: the form's own, which most share, and each
    // font labels have of their own.
    QList<QPair<QFont, QList<QWidget*>>> groups;
    for (auto* control : form.findChildren<QWidget*>()) {
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == control->font(); });
        if (group == groups.end())
            groups.append({control->font(), {control}});
        else
            group->second.append(control);
    }
    for (const auto& group : groups) {
        const QFont& designed = group.first;
        const QList<QWidget*>& controls = group.second;
        if (!isStandIn(designed))
            continue;
        QFont font = designed;
        const auto fits = [&] {
            return std::all_of(controls.begin(), controls.end(), [&](QWidget* c) { return TextFits(*c, font); });
        };
        while (!fits() && font.pixelSize() > 6)
            font.setPixelSize(font.pixelSize() - 1);
        if (font == designed)
            continue;
        if (designed == form.font())
            form.setFont(font);
        for (QWidget* control : controls)
            control->setFont(font);
    }
}
