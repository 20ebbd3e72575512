// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An editable drop-down list (the forms' csDropDown style): any text can be
// typed into its edit part, the button opens the list. It reports Change after
// every change the user makes: typing, deleting or pasting in the edit part,
// changing its text through assistive technology, and picking an entry with
// the mouse or the arrow keys (the text has then become the entry). Setting
// the text from the program reports nothing.
//
// Unlike Qt's editable combo box it never adds typed texts to the list, never
// completes what is typed, and has no edit menu of its own.
//
// To assistive technology it is named by its accessibleName (or its prompt),
// not by its text, and its value is the text as it stands: every change of
// the text, typed, picked or set, and every change of its tooltip, which
// describes it, is reported (see Accessibility.h).

#include <QComboBox>
#include <QLineEdit> // its edit part, lineEdit(), is a plain line edit

class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(bool sorted READ sorted WRITE setSorted)

public:
    explicit TComboBox(QWidget* parent = nullptr);

    // The most characters that can be typed into the edit part; 0 for no limit.
    int maxLength() const;
    void setMaxLength(int length);

    // Keeps the entries in the order of their texts.
    bool sorted() const { return sorted_; }
    void setSorted(bool on);

    // The form has been built: the entries it gave are put in order.
    void endLoading();

    // The text of the edit part, set by the program: reports no Change. An
    // entry with exactly that text becomes the list's current entry, so the
    // arrow keys step on from there.
    void setText(const QString& text);
    // A new text of the edit part that is the user's (through assistive
    // technology): reports Change, as typing it would.
    void setTextAsTyped(const QString& text);

signals:
    void Change();

protected:
    bool event(QEvent* event) override;

private:
    bool sorted_ = false;
    // The entry whose change Qt has reported to assistive technology.
    int reportedIndex_ = -1;
};
