#include "platform/TEdit.h"

#include <QEvent>
#include <QFocusEvent>

#include <limits>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    setContextMenuPolicy(Qt::NoContextMenu);
    hideInactiveSelection();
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
