// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TComboBox.h"

#include "platform/Accessibility.h"

#include <QEvent>
#include <QLineEdit>

#include <limits>

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent)
{
    InstallAccessibility();
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);

    // textEdited is the user's editing only; activated is a pick from the
    // list (mouse or Enter in the open list) or an arrow key stepping through
    // the entries with the list closed. A program's setEditText or
    // setCurrentIndex emits neither.
    connect(lineEdit(), &QLineEdit::textEdited, this, &TComboBox::Change);
    connect(this, &QComboBox::activated, this, &TComboBox::Change);
    // Qt also "activates" the entry matching the typed text when the edit
    // part loses the focus: no change of the user's (the text stays), and it
    // comes even while the window is being destroyed. That path goes.
    disconnect(lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);

    // Qt reports changes of the edit part only for the edit part itself,
    // which a screen reader does not take for the list's value; it reports
    // the list's value only when the current entry changes, just after the
    // edit part has taken the entry's text.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (currentIndex() == reportedIndex_)
            AnnounceValueChange(*this);
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { reportedIndex_ = index; });
}

bool TComboBox::event(QEvent* event)
{
    // The tooltip is the description while no accessibleDescription is set.
    if (event->type() == QEvent::ToolTipChange && accessibleDescription().isEmpty())
        AnnounceDescriptionChange(*this);
    return QComboBox::event(event);
}

int TComboBox::maxLength() const
{
    const int length = lineEdit()->maxLength();
    return length == std::numeric_limits<int>::max() ? 0 : length;
}

void TComboBox::setMaxLength(int length)
{
    lineEdit()->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
}

void TComboBox::setSorted(bool on)
{
    sorted_ = on;
    endLoading();
}

void TComboBox::endLoading()
{
    if (!sorted_ || count() < 2)
        return;
    const QString text = currentText();
    model()->sort(0);
    setText(text);
}

void TComboBox::setText(const QString& text)
{
    const int entry = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        setCurrentIndex(entry);
    setEditText(text);
}
