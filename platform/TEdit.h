// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A single-line edit box as the forms expect it: no length limit of its own
// (Qt's line edit otherwise stops at 32,767 characters), the whole text
// selected whenever the box gets the focus from the keyboard or the program
// but not from a mouse click, no selection shown while the focus is elsewhere,
// and no edit menu of its own: a right click belongs to the form's pop-up menu.
// Enter is not an editing key here: the form takes it for its default button.

#include <QLineEdit>

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void hideInactiveSelection();
};
