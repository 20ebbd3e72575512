// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A disabled form keeps the look of an enabled one: keep() gives the form and
// its controls their enabled colours as their disabled ones while the form
// is disabled, restore() gives them back their own when it is enabled again.
// A theme change meanwhile reaches the form all the same (follow()).

#include <QList>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <vector>

class EnabledColours {
public:
    void keep(QWidget& form);
    void restore();
    // The palette changed while the form is disabled (a new theme): its
    // colours are kept again from the new ones.
    void follow(QWidget& form);

private:
    bool changing_ = false;
    // The palettes as they were before the form was disabled, and whether
    // each was a palette of the widget's own.
    struct Saved {
        QPointer<QWidget> widget;
        QPalette palette;
        bool own;
    };
    std::vector<Saved> saved_;
};
