// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TComboBox.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/accessibility/HeldInput.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <limits>
#include <utility>

namespace {

// An editable drop-down list: named by its accessibleName (or its prompt),
// its value the text of its edit part; the list and the edit part its
// children, as in Qt's own combo box interface.
//
// Orca 48 and later take an editable list's value from a child that reads
// as a single-line entry, a state Qt gives no edit part, and otherwise from
// the list's selected entry, which typing does not move: "16" typed over
// "11" was read as 11. They read a "valuetext" object attribute first, which
// Qt hands to assistive technology from 6.8 on; Orca before 48 reads the
// edit part and needs none.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using ValueTextBase = QAccessibleAttributesInterface;
#else
struct ValueTextBase {};
#endif

class ComboBoxAccessible : public QAccessibleWidget, public ValueTextBase {
public:
    explicit ComboBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->lineEdit() != nullptr ? box()->lineEdit()->text() : box()->currentText();
        // Name: the accessibleName, else the prompt whose buddy it is.
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return box()->lineEdit() != nullptr ? 2 : 1; }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return {QAccessible::Attribute::Custom};
    }

    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom)
            return {};
        return QVariant::fromValue(QHash<QString, QString>{{ QStringLiteral("valuetext"), text(QAccessible::Value) }});
    }
#endif

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit() != nullptr)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->lineEdit() != nullptr && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        // The edit part has the keyboard focus whenever the list has it.
        return box()->lineEdit() != nullptr ? child(1) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.editable = box()->isEditable();
        state.busy = ProgramBusy();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            // Held while a long command works.
            RunWhenFree([list = QPointer<QComboBox>(box())] {
                if (!list)
                    return;
                if (list->view()->isVisible())
                    list->hidePopup();
                else
                    list->showPopup();
            });
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    QComboBox* box() const
    {
        return static_cast<QComboBox*>(widget());
    }
};

// The list's edit part, an editable text as Qt's own line edit interface
// presents one, but whose changes wait while a long command works and are
// the user's own: the list reports Change for them, as for typing.
class EditPartAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit EditPartAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            change([text](QLineEdit&) { return text; }, int(text.size()));
        else
            QAccessibleWidget::setText(kind, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        state.busy = ProgramBusy();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            later([](QLineEdit& e) { e.deselect(); });
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            later([start, end](QLineEdit& e) { e.setSelection(start, end - start); });
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        later([position](QLineEdit& e) { e.setCursorPosition(position); });
    }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // Measured from the caret, whose place Qt tells an input method.
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics = edit()->fontMetrics();
        const QString text = edit()->text();
        const auto advance = [&](int at) { return metrics.horizontalAdvance(text.left(at)); };
        const int x = caret.x() + advance(offset) - advance(edit()->cursorPosition());
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 0;
        return QRect(edit()->mapToGlobal(QPoint(x, caret.y())), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }

    void deleteText(int start, int end) override
    {
        change([start, end](QLineEdit& e) { return e.text().remove(start, end - start); }, start);
    }
    void insertText(int offset, const QString& text) override
    {
        change([offset, text](QLineEdit& e) { return e.text().insert(offset, text); }, offset + int(text.size()));
    }
    void replaceText(int start, int end, const QString& text) override
    {
        change([start, end, text](QLineEdit& e) { return e.text().replace(start, end - start, text); },
               start + int(text.size()));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // Held while a long command works (HeldInput.h).
    void later(std::function<void(QLineEdit&)> act)
    {
        RunWhenFree([edit = QPointer<QLineEdit>(edit()), act = std::move(act)] {
            if (edit)
                act(*edit);
        });
    }

    // A new text, worked out from the text as it is when its turn comes.
    void change(std::function<QString(QLineEdit&)> newText, int caret)
    {
        later([newText = std::move(newText), caret](QLineEdit& e) {
            auto* list = qobject_cast<TComboBox*>(e.parentWidget());
            const QString text = newText(e);
            if (list == nullptr || text.size() > e.maxLength())
                return;
            list->setTextAsTyped(text);
            e.setCursorPosition(caret);
        });
    }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TComboBox") && object && object->isWidgetType())
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    if (className == QLatin1String("QLineEdit") && object && qobject_cast<TComboBox*>(object->parent()) != nullptr)
        return new EditPartAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

} // namespace

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // A name of its own, and the text of its edit part as its value (see
    // ComboBoxAccessible).
    InstallAccessibleFactory<ComboBoxFactory>();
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

void TComboBox::setTextAsTyped(const QString& text)
{
    lineEdit()->setText(text);
    emit Change();
}

void TComboBox::setText(const QString& text)
{
    const int entry = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        setCurrentIndex(entry);
    setEditText(text);
}
