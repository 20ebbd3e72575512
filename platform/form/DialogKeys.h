// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// DialogKeys: the classic dialog keys, one rule set that every window of the
// program answers alike (the forms and the message dialog):
//
//   - Enter, with neither Shift, Ctrl nor Alt, presses the active push
//     button: the focused one, else the window's default button. With any of
//     the three held it presses nothing. Either way no control sees it.
//   - Esc presses the window's cancel button, the one whose "cancel" property
//     is true (a form description can set it as a dynamic property). A window
//     without one leaves Esc to its controls.
//   - Access letters: Alt+letter presses the button whose caption has that
//     letter from anywhere in the window; the bare letter, in either case,
//     presses it while a button or a label holds the focus, since neither
//     takes typing. Ctrl or Meta makes it no access key. The button is pressed
//     at once, before the menu bar's letters, and the focus stays where it is.
//   - Arrow keys on a button move the focus to the next (Right, Down) or
//     previous (Left, Up) control in tab order, wrapping, tab stop or not,
//     whatever Shift, Ctrl or Alt is held: Qt's own button would move it too,
//     by other rules, so the window answers every arrow itself.
//
// The window's one event filter (its own eventFilter) hands every event here
// first. DialogKeys installs that filter on the window and on every widget in
// it, then and later, so that a key is seen before the focused control (a line
// edit, a radio button) acts on it by Qt's rules; events of widgets of other
// windows (a menu, a drop-down list) pass untouched.

#include <QPointer>

class QAbstractButton;
class QEvent;
class QKeyEvent;
class QObject;
class QPushButton;
class QWidget;

class DialogKeys {
public:
    // filter: the window's own, which passes every event to filter() below.
    DialogKeys(QWidget& window, QObject& filter);

    // Once the window's controls are made: the filter goes ahead of any the
    // controls installed on one another meanwhile (an editable drop-down
    // list on its text field), and the window's marked buttons are read:
    // the default one (QPushButton::isDefault, which Qt changes as the focus
    // moves, so read once here) and the cancel one. area: what the arrows
    // move through (a form's client area; the whole window otherwise).
    void windowMade(QWidget* area);

    QPushButton* defaultButton() const;
    // The button Enter presses while focus holds the window's focus.
    QPushButton* activeButton(QWidget* focus) const;

    // Moves the focus on from a control, as an arrow on a button does.
    void moveFocus(QWidget* from, bool forward) const;

    // True when the event is done with and goes no further.
    bool filter(QObject* watched, QEvent* event);

private:
    void watch(QWidget& widget);
    bool keyPress(QWidget* target, QKeyEvent* event);
    QAbstractButton* accessButtonFor(const QWidget* target, const QKeyEvent* event) const;
    bool takesPartInTabOrder(const QWidget* widget) const;

    QWidget& window_;
    QObject& filter_;
    QPointer<QWidget> area_;
    QPointer<QPushButton> defaultButton_;
    QPointer<QAbstractButton> cancelButton_;
};
