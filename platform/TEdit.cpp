// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include <limits>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    setContextMenuPolicy(Qt::NoContextMenu);
    hideInactiveSelection();
}

bool TEdit::event(QEvent* event)
{
    // Qt's line edit shows its caret afresh on every key release, which
    // repaints the field, and a repaint lays out the whole text: with a
    // number of a million digits that is a tenth of a second, spent right
    // when the command's result is to be shown. The form has taken the
    // press of Enter; its release has nothing to do in the field.
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:        // the click places the caret
    case Qt::ActiveWindowFocusReason: // the window came back: nothing moved
    case Qt::PopupFocusReason:        // a menu closed: nothing moved
        break;
    default:
        selectAll();
        break;
    }
}

void TEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        hideInactiveSelection();
}

void TEdit::hideInactiveSelection()
{
    // Qt drops the selection when the focus moves inside the window; what is
    // left is the window losing the focus to another one (a dialog, another
    // program), where the selection would still be drawn in the inactive
    // colours. Drawing it like plain text there hides it and keeps it.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}
