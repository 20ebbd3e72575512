// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/edit/EditAccessible.h"

#include "platform/accessibility/HeldInput.h"
#include "platform/controls/TEdit.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// What a screen reader sees of the field: an editable text, as Qt's own line
// edit is to it.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::EditableText)
    {
    }

    // The cast is not checked: it holds because the factory below makes this interface only when
    // the class name asked for is TEdit.
    TEdit* edit() const { return static_cast<TEdit*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            later([text](TEdit& e) { e.setText(text); });
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        s.busy = ProgramBusy();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // With several bases the pointer must be adjusted to the one asked for. The caller turns
        // the void pointer straight back into that base, so returning a bare `this` would give it
        // the wrong address.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // There is one selection at most, so index 0 is the only one that can be answered; without
        // it both ends stay 0. The end is exclusive: a start of 2 and a length of 3 give 2 and 5.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + edit()->selectionLength();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // The field holds one selection, so adding one sets selection 0 anew.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            later([](TEdit& e) { e.deselect(); });
    }
    void setSelection(int index, int start, int end) override
    {
        // The reader speaks of a start and an end, the field of a start and a length: 2 to 5
        // becomes setSelection(2, 3).
        if (index == 0)
            later([start, end](TEdit& e) { e.setSelection(start, end - start); });
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        later([position](TEdit& e) { e.setCursorPosition(position); });
    }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect caret = edit()->cursorRect();
        const int x0 = qRound(edit()->cursorToX(offset));
        // Held to the text's end, so that the place after the last character gets a rectangle of
        // no width.
        const int x1 = qRound(edit()->cursorToX(std::min(offset + 1, characterCount())));
        // cursorToX counts along the text, cursorRect in the widget. The caret is known in both,
        // so it gives the shift between them: with caret.x() at 40 and its cursorToX at 30 the
        // shift is 15, and a character from 20 to 27 stands at 35, 7 wide.
        const int shift = caret.x() + 5 - qRound(edit()->cursorToX(edit()->cursorPosition()));
        const QRect r(x0 + shift, caret.y(), std::max(0, x1 - x0), caret.height() - 1);
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = edit()->mapFromGlobal(point);
        const QRect caret = edit()->cursorRect();
        // The same shift as in characterRect, taken the other way: with an origin of 15 a point at
        // 38 in the widget is 23 along the text. CursorOnCharacter then asks for the character
        // under the point, not the nearest gap.
        const qreal origin = caret.x() + 5 - edit()->cursorToX(edit()->cursorPosition());
        return edit()->xToCursor(local.x() - origin, QTextLine::CursorOnCharacter);
    }
    // Scrolls by moving the caret, so it waits like any other change; the end is not used.
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }

    void deleteText(int start, int end) override
    {
        // Both steps go into one change, so no other waiting change comes between them. The
        // offsets are applied to the text as it stands when the change runs.
        later([start, end](TEdit& e) {
            e.setSelection(start, end - start);
            e.del();
        });
    }
    void insertText(int offset, const QString& text) override
    {
        later([offset, text](TEdit& e) {
            e.setCursorPosition(offset);
            e.insert(text);
        });
    }
    void replaceText(int start, int end, const QString& text) override
    {
        later([start, end, text](TEdit& e) {
            e.setSelection(start, end - start);
            e.insert(text);
        });
    }

private:
    // A change asked for while a long command works waits for its end, in
    // turn with the input that waits (HeldInput.h).
    void later(std::function<void(TEdit&)> change)
    {
        // The change may outlive both the field and this interface, so it holds the field through
        // a QPointer, not `this`, and does nothing once the field is gone.
        RunWhenFree([field = QPointer<TEdit>(edit()), change = std::move(change)] {
            if (field)
                change(*field);
        });
    }
};

} // namespace

QAccessibleInterface* EditAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TEdit") && object && object->isWidgetType())
        return new EditAccessible(static_cast<QWidget*>(object));
    // A null answer lets Qt go on to its other factories.
    return nullptr;
}
