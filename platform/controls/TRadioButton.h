// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A radio button of the forms. The radio buttons of one parent form a group;
// only the checked one is a tab stop (the others can still be clicked). One
// that gets the focus from the keyboard or the program while unchecked
// becomes checked at once, as if clicked; a mouse press only focuses it and
// the release over it checks it.
//
// Click is reported each time the button goes from unchecked to checked, by
// the user or the program, after the other button of the group has been
// unchecked (which reports nothing). Checking the checked button again
// reports nothing.

#include <QRadioButton>

class TRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit TRadioButton(QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void focusInEvent(QFocusEvent* event) override;
};
