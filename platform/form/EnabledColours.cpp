// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/EnabledColours.h"

#include <utility>

void EnabledColours::keep(QWidget& form)
{
    // Setting the palettes below changes the form's palette as well.
    const bool wasChanging = std::exchange(changing_, true);
    // Qt draws a disabled widget in its palette's Disabled colours, and every
    // control of a disabled form is disabled. A control that is disabled only
    // because its form is gets its Inactive colours there (the form is not
    // the active window while another window has disabled it); one disabled
    // on its own keeps its Disabled colours, pinned, so that the form's
    // change does not reach it. The form style draws the former as enabled.
    restore();
    QList<QWidget*> widgets{&form};
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (!child->isWindow())
            widgets << child;
    }
    // All read before any is changed: a parent's change reaches the children
    // that inherit its colours.
    for (QWidget* widget : widgets)
        saved_.push_back({widget, widget->palette(), widget->testAttribute(Qt::WA_SetPalette)});
    for (const Saved& saved : saved_) {
        QWidget* widget = saved.widget;
        QPalette colours = saved.palette;
        const QPalette::ColorGroup from =
            widget == &form || widget->isEnabledTo(&form) ? QPalette::Inactive : QPalette::Disabled;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto colourRole = QPalette::ColorRole(role);
            colours.setBrush(QPalette::Disabled, colourRole, colours.brush(from, colourRole));
        }
        widget->setPalette(colours);
    }
    changing_ = wasChanging;
}

void EnabledColours::follow(QWidget& form)
{
    if (changing_)
        return;
    keep(form);
}

void EnabledColours::restore()
{
    const bool wasChanging = std::exchange(changing_, true);
    // Children first, so that a parent's palette reaches the children that
    // inherit it again.
    for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
        if (saved->widget)
            saved->widget->setPalette(saved->own ? saved->palette : QPalette());
    }
    saved_.clear();
    changing_ = wasChanging;
}
