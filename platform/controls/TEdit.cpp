// SPDX-FileCopyrightText: 2016 The Qt Company Ltd.
// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: LGPL-3.0-only
//
// The field's editing rules (key bindings, caret and word steps, the undo
// history and how its steps group, the scrolling rule) are adapted from
// Qt's QWidgetLineControl (qtbase 6.4), which Qt offers under the LGPL 3;
// this file stays under that licence.

#include "platform/controls/TEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QMimeData>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLine>

#include <algorithm>
#include <limits>

namespace {

// QLineEdit's own margins around its text line.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// Up to this many characters the whole text is laid out, as QLineEdit does.
constexpr int kWholeText = 4096;
// Characters laid out beyond each end of what a window has to cover, so
// that the caret's steps and the paints near it reuse the same window.
constexpr int kContext = 256;

// The text as drawn: QLineEdit shows control characters and the line and
// paragraph separators as blanks.
QChar Shown(QChar c)
{
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        return QChar(u' ');
    return c;
}

QString ShownText(const QString& text, int from, int to)
{
    QString shown = text.mid(from, to - from);
    for (QChar& c : shown)
        c = Shown(c);
    return shown;
}

bool IsAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsAcceptableInput(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    // Ctrl and Ctrl+Shift type nothing; AltGr (Ctrl+Alt) does.
    if (event->modifiers() == Qt::ControlModifier
        || event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// The platform's keyboard conventions, as Qt's line edit follows them: under
// Windows' an arrow key collapses a selection by stepping from the caret,
// under the X11 desktops' it goes to the selection's end, and there
// Ctrl+Shift+Insert pastes the primary selection. Qt does not publish the
// convention in use, but its key bindings show it: only the X11 (and Mac)
// conventions bind a key to deleting to the end of the line.
bool WindowsKeys()
{
    static const bool windows = QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty();
    return windows;
}

void NotifyAccessibility(QAccessibleEvent&& event)
{
    QAccessible::updateAccessibility(&event);
}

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
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + edit()->selectionLength();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect caret = edit()->cursorRect();
        const int x0 = qRound(edit()->cursorToX(offset));
        const int x1 = qRound(edit()->cursorToX(std::min(offset + 1, characterCount())));
        const int shift = caret.x() + 5 - qRound(edit()->cursorToX(edit()->cursorPosition()));
        const QRect r(x0 + shift, caret.y(), std::max(0, x1 - x0), caret.height() - 1);
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = edit()->mapFromGlobal(point);
        const QRect caret = edit()->cursorRect();
        const qreal origin = caret.x() + 5 - edit()->cursorToX(edit()->cursorPosition());
        return edit()->xToCursor(local.x() - origin, QTextLine::CursorOnCharacter);
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }

    void deleteText(int start, int end) override
    {
        edit()->setSelection(start, end - start);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        edit()->setSelection(start, end - start);
        edit()->insert(text);
    }
};

QAccessibleInterface* EditFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TEdit") && object && object->isWidgetType())
        return new EditAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

TEdit::TEdit(QWidget* parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(EditFactory);
        return true;
    }();
    Q_UNUSED(installed);

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(true);
    hideInactiveSelection();
}

TEdit::~TEdit() = default;

// ---------------------------------------------------------------- the text

void TEdit::setText(const QString& text)
{
    internalDeselect();
    const QString old = text_;
    replaceText(0, int(text_.size()), text);
    history_.clear();
    undoState_ = 0;
    separator_ = false;
    cursor_ = int(text_.size());
    textDirty_ = old != text_;
    if (textDirty_ && QAccessible::isActive()) {
        if (old.isEmpty()) {
            QAccessibleTextInsertEvent e(this, 0, text_);
            e.setCursorPosition(cursor_);
            QAccessible::updateAccessibility(&e);
        } else if (text_.isEmpty()) {
            QAccessibleTextRemoveEvent e(this, 0, old);
            e.setCursorPosition(cursor_);
            QAccessible::updateAccessibility(&e);
        } else {
            QAccessibleTextUpdateEvent e(this, 0, old, text_);
            e.setCursorPosition(cursor_);
            QAccessible::updateAccessibility(&e);
        }
    }
    finishChange(false);
}

void TEdit::clear()
{
    selStart_ = 0;
    selEnd_ = int(text_.size());
    removeSelectedText();
    separate();
    finishChange(false);
}

QString TEdit::selectedText() const
{
    return hasSelectedText() ? text_.mid(selStart_, selEnd_ - selStart_) : QString();
}

void TEdit::setCursorPosition(int position)
{
    if (position <= text_.size())
        moveCursor(std::max(0, position), false);
}

void TEdit::setSelection(int start, int length)
{
    if (start < 0 || start > text_.size())
        return;
    if (length > 0) {
        if (start == selStart_ && start + length == selEnd_ && cursor_ == selEnd_)
            return;
        selStart_ = start;
        selEnd_ = std::min(start + length, int(text_.size()));
        cursor_ = selEnd_;
    } else if (length < 0) {
        if (start == selEnd_ && start + length == selStart_ && cursor_ == selStart_)
            return;
        selStart_ = std::max(start + length, 0);
        selEnd_ = start;
        cursor_ = selStart_;
    } else if (selStart_ != selEnd_) {
        selStart_ = selEnd_ = 0;
        cursor_ = start;
    } else {
        cursor_ = start;
        emitCursorPositionChanged();
        return;
    }
    selectionHasChanged();
    emitCursorPositionChanged();
}

void TEdit::selectAll()
{
    selStart_ = selEnd_ = cursor_ = 0;
    moveCursor(int(text_.size()), true);
}

void TEdit::deselect()
{
    internalDeselect();
    finishChange();
}

void TEdit::home(bool mark)
{
    moveCursor(0, mark);
}

void TEdit::end(bool mark)
{
    moveCursor(int(text_.size()), mark);
}

void TEdit::cursorForward(bool mark, int steps)
{
    int c = cursor_;
    if (steps > 0) {
        while (steps--)
            c = nextCursorPosition(c, QTextLayout::SkipCharacters);
    } else if (steps < 0) {
        while (steps++)
            c = previousCursorPosition(c, QTextLayout::SkipCharacters);
    }
    moveCursor(c, mark);
}

void TEdit::cursorBackward(bool mark, int steps)
{
    cursorForward(mark, -steps);
}

void TEdit::cursorWordForward(bool mark)
{
    moveCursor(nextCursorPosition(cursor_, QTextLayout::SkipWords), mark);
}

void TEdit::cursorWordBackward(bool mark)
{
    moveCursor(previousCursorPosition(cursor_, QTextLayout::SkipWords), mark);
}

void TEdit::insert(const QString& text)
{
    removeSelectedText();
    internalInsert(text);
    finishChange();
}

void TEdit::backspace()
{
    if (hasSelectedText()) {
        removeSelectedText();
    } else if (cursor_) {
        --cursor_;
        if (cursor_ > 0 && text_.at(cursor_).isLowSurrogate() && text_.at(cursor_ - 1).isHighSurrogate()) {
            internalDelete(true);
            --cursor_;
        }
        internalDelete(true);
    }
    finishChange();
}

void TEdit::del()
{
    if (hasSelectedText()) {
        removeSelectedText();
    } else {
        int n = nextCursorPosition(cursor_, QTextLayout::SkipCharacters) - cursor_;
        while (n--)
            internalDelete(false);
    }
    finishChange();
}

void TEdit::undo()
{
    internalUndo();
    finishChange();
}

void TEdit::redo()
{
    internalRedo();
    finishChange();
}

void TEdit::copy(QClipboard::Mode mode) const
{
    const QString t = selectedText();
    if (!t.isEmpty())
        QGuiApplication::clipboard()->setText(t, mode);
}

void TEdit::cut()
{
    if (hasSelectedText()) {
        copy();
        del();
    }
}

void TEdit::paste(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (!clip.isEmpty() || hasSelectedText()) {
        separate();
        insert(clip);
        separate();
    }
}

void TEdit::moveCursor(int position, bool mark)
{
    if (position != cursor_)
        separate();
    if (mark) {
        int anchor;
        if (selEnd_ > selStart_ && cursor_ == selStart_)
            anchor = selEnd_;
        else if (selEnd_ > selStart_ && cursor_ == selEnd_)
            anchor = selStart_;
        else
            anchor = cursor_;
        selStart_ = std::min(anchor, position);
        selEnd_ = std::max(anchor, position);
    } else {
        internalDeselect();
    }
    cursor_ = position;
    if (mark || selDirty_) {
        selDirty_ = false;
        selectionHasChanged();
    }
    emitCursorPositionChanged();
}

void TEdit::selectWordAtPos(int position)
{
    int next = position + 1;
    if (next > text_.size())
        --next;
    const int c = previousCursorPosition(next, QTextLayout::SkipWords);
    moveCursor(c, false);
    int end = nextCursorPosition(c, QTextLayout::SkipWords);
    while (end > position && text_.at(end - 1).isSpace())
        --end;
    moveCursor(end, true);
}

void TEdit::replaceText(int pos, int removed, const QString& inserted)
{
    // Keep the known x and the total width true without measuring the text
    // again: only what changes is measured.
    const qreal removedWidth = widthOf(text_, pos, pos + removed);
    const qreal insertedWidth = widthOf(inserted, 0, int(inserted.size()));
    if (memoIndex_ > pos) {
        if (memoIndex_ >= pos + removed) {
            memoIndex_ += int(inserted.size()) - removed;
            memoX_ += insertedWidth - removedWidth;
        } else {
            memoX_ -= widthOf(text_, pos, memoIndex_);
            memoIndex_ = pos;
        }
    }
    if (totalVersion_ == version_)
        totalWidth_ += insertedWidth - removedWidth;
    if (removed == text_.size())
        text_ = inserted; // shares the caller's text, as QLineEdit::setText does
    else
        text_.replace(pos, removed, inserted);
    const bool totalKnown = totalVersion_ == version_;
    ++version_;
    if (totalKnown)
        totalVersion_ = version_;
    if (text_.isEmpty()) {
        memoIndex_ = 0;
        memoX_ = 0;
    }
}

void TEdit::internalInsert(const QString& text)
{
    if (text.isEmpty())
        return;
    if (hasSelectedText())
        addCommand(SetSelection, cursor_, QString(), selStart_, selEnd_);
    if (QAccessible::isActive())
        NotifyAccessibility(QAccessibleTextInsertEvent(this, cursor_, text));
    replaceText(cursor_, 0, text);
    addCommand(Insert, cursor_, text);
    cursor_ += int(text.size());
    textDirty_ = true;
}

void TEdit::internalDelete(bool wasBackspace)
{
    if (cursor_ < text_.size()) {
        if (hasSelectedText())
            addCommand(SetSelection, cursor_, QString(), selStart_, selEnd_);
        const QString removed(text_.at(cursor_));
        addCommand(wasBackspace ? Remove : Delete, cursor_, removed);
        if (QAccessible::isActive())
            NotifyAccessibility(QAccessibleTextRemoveEvent(this, cursor_, removed));
        replaceText(cursor_, 1, QString());
        textDirty_ = true;
    }
}

void TEdit::removeSelectedText()
{
    if (selStart_ < selEnd_ && selEnd_ <= text_.size()) {
        separate();
        addCommand(SetSelection, cursor_, QString(), selStart_, selEnd_);
        const QString removed = text_.mid(selStart_, selEnd_ - selStart_);
        // With the caret inside the selection QLineEdit records the removal
        // in two parts to put the caret back; the selection step before it
        // does that here.
        addCommand(selStart_ <= cursor_ && cursor_ < selEnd_ ? DeleteSelection : RemoveSelection, selStart_, removed);
        if (QAccessible::isActive())
            NotifyAccessibility(QAccessibleTextRemoveEvent(this, selStart_, removed));
        replaceText(selStart_, selEnd_ - selStart_, QString());
        if (cursor_ > selStart_)
            cursor_ -= std::min(cursor_, selEnd_) - selStart_;
        internalDeselect();
        textDirty_ = true;
    }
}

void TEdit::internalDeselect()
{
    selDirty_ |= selEnd_ > selStart_;
    selStart_ = selEnd_ = 0;
}

void TEdit::addCommand(CommandType type, int pos, const QString& text, int selStart, int selEnd)
{
    history_.erase(history_.begin() + undoState_, history_.end());
    if (separator_ && undoState_ && history_[undoState_ - 1].type != Separator)
        history_.push_back(Command{Separator, cursor_, QString(), selStart_, selEnd_});
    separator_ = false;

    // QLineEdit records one step per character; consecutive steps of one
    // kind over neighbouring characters always undo together, so they are
    // kept as one.
    if (!history_.empty()) {
        Command& last = history_.back();
        if (last.type == type && type == Insert && last.pos + last.text.size() == pos) {
            last.text += text;
            undoState_ = int(history_.size());
            return;
        }
        if (last.type == type && type == Remove && pos + text.size() == last.pos) {
            last.text.prepend(text);
            last.pos = pos;
            undoState_ = int(history_.size());
            return;
        }
        if (last.type == type && type == Delete && pos == last.pos) {
            last.text += text;
            undoState_ = int(history_.size());
            return;
        }
    }
    history_.push_back(Command{type, pos, text, selStart, selEnd});
    undoState_ = int(history_.size());
}

void TEdit::internalUndo(int until)
{
    if (!isUndoAvailable())
        return;
    internalDeselect();
    while (undoState_ && undoState_ > until) {
        Command& cmd = history_[--undoState_];
        const int length = int(cmd.text.size());
        switch (cmd.type) {
        case Insert:
            replaceText(cmd.pos, length, QString());
            cursor_ = cmd.pos;
            break;
        case SetSelection:
            selStart_ = cmd.selStart;
            selEnd_ = cmd.selEnd;
            cursor_ = cmd.pos;
            break;
        case Remove:
        case RemoveSelection:
            replaceText(cmd.pos, 0, cmd.text);
            cursor_ = cmd.pos + length;
            break;
        case Delete:
        case DeleteSelection:
            replaceText(cmd.pos, 0, cmd.text);
            cursor_ = cmd.pos;
            break;
        case Separator:
            continue;
        }
        if (until < 0 && undoState_) {
            const Command& next = history_[undoState_ - 1];
            if (next.type != cmd.type && next.type < RemoveSelection
                && (cmd.type < RemoveSelection || next.type == Separator))
                break;
        }
    }
    textDirty_ = true;
    emitCursorPositionChanged();
}

void TEdit::internalRedo()
{
    if (!isRedoAvailable())
        return;
    internalDeselect();
    while (undoState_ < int(history_.size())) {
        Command& cmd = history_[undoState_++];
        switch (cmd.type) {
        case Insert:
            replaceText(cmd.pos, 0, cmd.text);
            cursor_ = cmd.pos + int(cmd.text.size());
            break;
        case SetSelection:
        case Separator:
            selStart_ = cmd.selStart;
            selEnd_ = cmd.selEnd;
            cursor_ = cmd.pos;
            break;
        case Remove:
        case Delete:
        case RemoveSelection:
        case DeleteSelection:
            replaceText(cmd.pos, int(cmd.text.size()), QString());
            selStart_ = selEnd_ = 0;
            cursor_ = cmd.pos;
            break;
        }
        if (undoState_ < int(history_.size())) {
            const Command& next = history_[undoState_];
            if (next.type != cmd.type && cmd.type < RemoveSelection && next.type != Separator
                && (next.type < RemoveSelection || cmd.type == Separator))
                break;
        }
    }
    textDirty_ = true;
    emitCursorPositionChanged();
}

void TEdit::finishChange(bool edited)
{
    if (textDirty_) {
        textDirty_ = false;
        if (edited)
            emit textEdited(text_);
        emit textChanged(text_);
        update();
    }
    if (selDirty_) {
        selDirty_ = false;
        selectionHasChanged();
    }
    if (cursor_ == lastCursor_)
        updateMicroFocus();
    emitCursorPositionChanged();
}

void TEdit::emitCursorPositionChanged()
{
    if (cursor_ != lastCursor_) {
        const int old = lastCursor_;
        lastCursor_ = cursor_;
        update();
        updateMicroFocus();
        emit cursorPositionChanged(old, cursor_);
        if (!hasSelectedText() && QAccessible::isActive())
            NotifyAccessibility(QAccessibleTextCursorEvent(this, cursor_));
    }
}

void TEdit::selectionHasChanged()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    setCursorVisible(hasSelectedText() ? style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)
                                       : hasFocus());
    update();
    emit selectionChanged();
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent e(this, selStart_, selEnd_);
        e.setCursorPosition(cursor_);
        QAccessible::updateAccessibility(&e);
    }
}

// ---------------------------------------------------------- measuring

qreal TEdit::advance(QChar c) const
{
    if (!latinAdvances_) {
        latinAdvances_.reset(new qreal[256]);
        const QFontMetricsF metrics(font());
        for (int i = 0; i < 256; ++i)
            latinAdvances_[i] = metrics.horizontalAdvance(Shown(QChar(i)));
    }
    if (c.unicode() < 256)
        return latinAdvances_[c.unicode()];
    auto known = otherAdvances_.constFind(c.unicode());
    if (known == otherAdvances_.cend())
        known = otherAdvances_.insert(c.unicode(), QFontMetricsF(font()).horizontalAdvance(Shown(c)));
    return *known;
}

qreal TEdit::widthOf(const QString& text, int from, int to) const
{
    qreal width = 0;
    const QChar* chars = text.constData();
    for (int i = from; i < to; ++i) {
        const QChar c = chars[i];
        if (c.isHighSurrogate() && i + 1 < to && chars[i + 1].isLowSurrogate()) {
            width += QFontMetricsF(font()).horizontalAdvance(QString(chars + i, 2));
            ++i;
        } else {
            width += advance(c);
        }
    }
    return width;
}

qreal TEdit::textX(int position) const
{
    position = std::clamp(position, 0, int(text_.size()));
    if (position >= memoIndex_)
        memoX_ += widthOf(text_, memoIndex_, position);
    else if (position < memoIndex_ / 2)
        memoX_ = widthOf(text_, 0, position);
    else
        memoX_ -= widthOf(text_, position, memoIndex_);
    memoIndex_ = position;
    return memoX_;
}

int TEdit::positionAtX(qreal x) const
{
    // The character whose advance holds x, found by walking from the known
    // x (near the caret, which is where the eye and the pointer are).
    const int n = int(text_.size());
    int i = std::clamp(memoIndex_, 0, n);
    qreal at = textX(i);
    while (i > 0 && at > x)
        at -= advance(text_.at(--i));
    while (i < n && at + advance(text_.at(i)) <= x)
        at += advance(text_.at(i++));
    return i;
}

qreal TEdit::naturalTextWidth() const
{
    if (text_.size() <= kWholeText) {
        const Window& w = windowFor(0, 0);
        return w.layout.lineAt(0).naturalTextWidth();
    }
    if (totalVersion_ != version_) {
        totalWidth_ = widthOf(text_, 0, int(text_.size()));
        totalVersion_ = version_;
    }
    return totalWidth_;
}

const TEdit::Window& TEdit::windowFor(int from, int to) const
{
    const int n = int(text_.size());
    from = std::clamp(from, 0, n);
    to = std::clamp(to, 0, n);
    if (window_.version == version_ && window_.start <= from && to <= window_.end)
        return window_;
    int start = 0;
    int end = n;
    if (n > kWholeText) {
        start = std::max(0, from - kContext);
        end = std::min(n, to + kContext);
        // Never split a surrogate pair at a window's edge.
        if (start > 0 && text_.at(start).isLowSurrogate())
            --start;
        if (end < n && end > 0 && text_.at(end).isLowSurrogate())
            ++end;
    }
    window_.start = start;
    window_.end = end;
    window_.x = start == 0 ? 0 : textX(start);
    window_.version = version_;
    window_.layout.clearLayout();
    window_.layout.setText(ShownText(text_, start, end));
    window_.layout.setFont(font());
    window_.layout.setCacheEnabled(true);
    QTextOption option = window_.layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    window_.layout.setTextOption(option);
    window_.layout.beginLayout();
    window_.layout.createLine();
    window_.layout.endLayout();
    return window_;
}

int TEdit::stepWithin(int from, int to, int position, QTextLayout::CursorMode mode, bool forward) const
{
    // Only the characters' attributes are needed, not a laid-out line: a
    // step over a long word (a number is one) costs no shaping.
    const int n = int(text_.size());
    int start = std::clamp(from, 0, n);
    int end = std::clamp(to, 0, n);
    if (n <= kWholeText) {
        start = 0;
        end = n;
    }
    if (start > 0 && text_.at(start).isLowSurrogate())
        --start;
    if (end < n && end > 0 && text_.at(end).isLowSurrogate())
        ++end;
    QTextLayout layout(ShownText(text_, start, end));
    QTextOption option = layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const int local = position - start;
    const int step = forward ? layout.nextCursorPosition(local, mode) : layout.previousCursorPosition(local, mode);
    // A step that runs into an end of the stretch may go on beyond it.
    if ((forward && step == end - start && end < n) || (!forward && step == 0 && start > 0))
        return -1;
    return start + step;
}

int TEdit::nextCursorPosition(int position, QTextLayout::CursorMode mode) const
{
    // A word step goes over a run of letters and digits whole (no word
    // boundary lies between two of them), so the attributes are looked at
    // from the run's last character on: a number of a million digits is one
    // word.
    if (mode == QTextLayout::SkipWords) {
        int last = position;
        while (last + 1 < text_.size() && IsAsciiLetterOrDigit(text_.at(last)) && IsAsciiLetterOrDigit(text_.at(last + 1)))
            ++last;
        position = last;
    }
    for (int reach = 64;; reach *= 4) {
        const int next = stepWithin(position - 32, position + reach, position, mode, true);
        if (next >= 0)
            return next;
    }
}

int TEdit::previousCursorPosition(int position, QTextLayout::CursorMode mode) const
{
    if (mode == QTextLayout::SkipWords) {
        int first = position;
        while (first - 2 >= 0 && IsAsciiLetterOrDigit(text_.at(first - 1)) && IsAsciiLetterOrDigit(text_.at(first - 2)))
            --first;
        position = first;
    }
    for (int reach = 64;; reach *= 4) {
        const int previous = stepWithin(position - reach, position + 32, position, mode, false);
        if (previous >= 0)
            return previous;
    }
}

qreal TEdit::cursorToX(int position) const
{
    const Window& w = windowFor(position, position);
    return w.x + w.layout.lineAt(0).cursorToX(position - w.start);
}

int TEdit::xToCursor(qreal x, QTextLine::CursorPosition mode) const
{
    if (text_.size() <= kWholeText) {
        const Window& w = windowFor(0, 0);
        return w.layout.lineAt(0).xToCursor(x, mode);
    }
    const int at = positionAtX(x);
    const Window& w = windowFor(at - 1, at + 1);
    return w.start + w.layout.lineAt(0).xToCursor(x - w.x, mode);
}

// ---------------------------------------------------------------- geometry

void TEdit::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect TEdit::contentsArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

QRect TEdit::adjustedControlRect(const QRect& rect) const
{
    const int ascent = qRound(windowFor(cursor_, cursor_).layout.lineAt(0).ascent());
    const int x = contentsArea().x() - hscroll_ + kHorizontalMargin;
    return rect.translated(QPoint(x, vscroll_ - ascent + fontMetrics().ascent()));
}

QRect TEdit::cursorRect() const
{
    const QTextLine line = windowFor(cursor_, cursor_).layout.lineAt(0);
    const int cix = qRound(cursorToX(cursor_));
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    return adjustedControlRect(QRect(cix - 5, 0, width + 9, qRound(line.height()) + 1));
}

int TEdit::widgetXToCursor(int x, QTextLine::CursorPosition mode) const
{
    return xToCursor(x - (contentsArea().x() - hscroll_ + kHorizontalMargin), mode);
}

QSize TEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    const int h = std::max(fm.height(), 14) + 2 * kVerticalMargin;
    const int w = fm.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize TEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height() + std::max(2 * kVerticalMargin, fm.leading());
    const int w = fm.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

// ---------------------------------------------------------------- painting

void TEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    p.setClipRect(r);

    const QFontMetrics fm = fontMetrics();
    vscroll_ = r.y() + (r.height() - fm.height() + 1) / 2;
    const QRect lineRect(r.x() + kHorizontalMargin, vscroll_, r.width() - 2 * kHorizontalMargin, fm.height());

    // QLineEdit's scrolling rule: keep the caret in view, moving as little
    // as possible, and never leave room after the end of a long text.
    const int cix = qRound(cursorToX(cursor_));
    const int widthUsed = qRound(naturalTextWidth()) + 1;
    if (widthUsed <= lineRect.width())
        hscroll_ = 0;
    else if (cix - hscroll_ >= lineRect.width())
        hscroll_ = cix - lineRect.width() + 1;
    else if (cix - hscroll_ < 0 && hscroll_ < widthUsed)
        hscroll_ = cix;
    else if (widthUsed - hscroll_ < lineRect.width())
        hscroll_ = widthUsed - lineRect.width() + 1;
    else
        hscroll_ = std::max(0, hscroll_);

    // Only the text that reaches into the line is laid out and drawn.
    int first = 0;
    int last = int(text_.size());
    if (text_.size() > kWholeText) {
        first = positionAtX(hscroll_) - 1;
        last = positionAtX(hscroll_ + lineRect.width()) + 1;
    }
    const Window& w = windowFor(std::min(first, cursor_), std::max(last, cursor_));
    const QTextLine line = w.layout.lineAt(0);
    const QPoint topLeft = lineRect.topLeft() - QPoint(hscroll_, qRound(line.ascent()) - fm.ascent());
    const QPointF origin = QPointF(topLeft) + QPointF(w.x, 0);

    p.setPen(pal.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int start = std::clamp(selStart_, w.start, w.end);
        const int end = std::clamp(selEnd_, w.start, w.end);
        QTextLayout::FormatRange range;
        range.start = start - w.start;
        range.length = end - start;
        range.format.setBackground(pal.brush(QPalette::Highlight));
        range.format.setForeground(pal.brush(QPalette::HighlightedText));
        selections.append(range);
    }
    w.layout.draw(&p, origin, selections, r);
    if (cursorVisible_ && blinkOn_)
        w.layout.drawCursor(&p, origin, cursor_ - w.start,
                            style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

// ---------------------------------------------------------------- the caret

void TEdit::setCursorVisible(bool visible)
{
    if (cursorVisible_ == visible)
        return;
    cursorVisible_ = visible;
    update(cursorRect());
}

void TEdit::setBlinkingEnabled(bool enabled)
{
    if (blinkingEnabled_ == enabled)
        return;
    blinkingEnabled_ = enabled;
    updateCursorBlinking();
}

void TEdit::updateCursorBlinking()
{
    blinkTimer_.stop();
    if (blinkingEnabled_) {
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (flashTime >= 2)
            blinkTimer_.start(flashTime / 2, this);
    }
    blinkOn_ = true;
    update(cursorRect());
}

void TEdit::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blinkTimer_.timerId()) {
        // Only the caret's rectangle is repainted, and a paint lays out only
        // the text in view.
        blinkOn_ = !blinkOn_;
        update(cursorRect());
        return;
    }
    QWidget::timerEvent(event);
}

// ---------------------------------------------------------------- events

bool TEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        processShortcutOverride(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease: {
        // The form has taken the press of Enter; its release has nothing to
        // do in the field, not even showing the caret afresh.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
        updateCursorBlinking();
        break;
    }
    case QEvent::Show:
        if (hasFocus()) {
            setBlinkingEnabled(true);
            if (!hasSelectedText())
                setCursorVisible(true);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TEdit::processShortcutOverride(QKeyEvent* ke)
{
    if (ke == QKeySequence::Copy || ke == QKeySequence::MoveToNextWord || ke == QKeySequence::MoveToPreviousWord
        || ke == QKeySequence::MoveToStartOfLine || ke == QKeySequence::MoveToEndOfLine
        || ke == QKeySequence::MoveToStartOfDocument || ke == QKeySequence::MoveToEndOfDocument
        || ke == QKeySequence::SelectNextWord || ke == QKeySequence::SelectPreviousWord
        || ke == QKeySequence::SelectStartOfLine || ke == QKeySequence::SelectEndOfLine
        || ke == QKeySequence::SelectStartOfBlock || ke == QKeySequence::SelectEndOfBlock
        || ke == QKeySequence::SelectStartOfDocument || ke == QKeySequence::SelectAll
        || ke == QKeySequence::SelectEndOfDocument || ke == QKeySequence::Paste || ke == QKeySequence::Cut
        || ke == QKeySequence::Redo || ke == QKeySequence::Undo || ke == QKeySequence::DeleteCompleteLine) {
        ke->accept();
    } else if (ke->modifiers() == Qt::NoModifier || ke->modifiers() == Qt::ShiftModifier
               || ke->modifiers() == Qt::KeypadModifier) {
        if (ke->key() < Qt::Key_Escape) {
            ke->accept();
        } else {
            switch (ke->key()) {
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
                ke->accept();
                break;
            default:
                break;
            }
        }
    }
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        event->ignore();
        return;
    }
    bool unknown = false;
    if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Paste) {
        QClipboard::Mode mode = QClipboard::Clipboard;
        if (!WindowsKeys() && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
            && event->key() == Qt::Key_Insert)
            mode = QClipboard::Selection;
        paste(mode);
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::DeleteEndOfLine) {
        setSelection(cursor_, int(text_.size()));
        copy();
        del();
    } else if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::MoveToStartOfBlock) {
        home(false);
    } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
        end(false);
    } else if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectStartOfBlock) {
        home(true);
    } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
        end(true);
    } else if (event == QKeySequence::MoveToNextChar) {
        if (hasSelectedText() && !WindowsKeys())
            moveCursor(selEnd_, false);
        else
            cursorForward(false, 1);
    } else if (event == QKeySequence::SelectNextChar) {
        cursorForward(true, 1);
    } else if (event == QKeySequence::MoveToPreviousChar) {
        if (hasSelectedText() && !WindowsKeys())
            moveCursor(selStart_, false);
        else
            cursorForward(false, -1);
    } else if (event == QKeySequence::SelectPreviousChar) {
        cursorForward(true, -1);
    } else if (event == QKeySequence::MoveToNextWord) {
        cursorWordForward(false);
    } else if (event == QKeySequence::MoveToPreviousWord) {
        cursorWordBackward(false);
    } else if (event == QKeySequence::SelectNextWord) {
        cursorWordForward(true);
    } else if (event == QKeySequence::SelectPreviousWord) {
        cursorWordBackward(true);
    } else if (event == QKeySequence::Delete) {
        del();
    } else if (event == QKeySequence::DeleteEndOfWord) {
        if (!hasSelectedText())
            cursorWordForward(true);
        if (hasSelectedText())
            del();
    } else if (event == QKeySequence::DeleteStartOfWord) {
        if (!hasSelectedText())
            cursorWordBackward(true);
        if (hasSelectedText())
            del();
    } else if (event == QKeySequence::DeleteCompleteLine) {
        setSelection(0, int(text_.size()));
        copy();
        del();
    } else if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Backspace) {
            cursorWordBackward(true);
            del();
        } else {
            unknown = true;
        }
    } else if (event->key() == Qt::Key_Backspace) {
        backspace();
    } else {
        unknown = true;
    }

    if (unknown && IsAcceptableInput(event)) {
        insert(event->text());
        event->accept();
        updateCursorBlinking();
        return;
    }
    if (unknown) {
        event->ignore();
        return;
    }
    if (QGuiApplication::clipboard()->supportsSelection())
        copy(QClipboard::Selection);
    event->accept();
    updateCursorBlinking();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed characters (dead keys, compose sequences) arrive committed;
    // the field shows no text being composed.
    const bool gettingInput = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (gettingInput)
        removeSelectedText();
    int c = cursor_;
    if (event->replacementStart() <= 0)
        c += int(event->commitString().size())
             - std::min(-event->replacementStart(), event->replacementLength());
    cursor_ = std::max(0, cursor_ + event->replacementStart());
    if (event->replacementLength()) {
        selStart_ = cursor_;
        selEnd_ = std::min(selStart_ + event->replacementLength(), int(text_.size()));
        removeSelectedText();
    }
    if (!event->commitString().isEmpty())
        internalInsert(event->commitString());
    else
        cursor_ = std::clamp(c, 0, int(text_.size()));
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::Selection) {
            cursor_ = std::clamp(a.start + a.length, 0, int(text_.size()));
            if (a.length) {
                selStart_ = std::clamp(a.start, 0, int(text_.size()));
                selEnd_ = cursor_;
                if (selEnd_ < selStart_)
                    std::swap(selStart_, selEnd_);
                selDirty_ = true;
            } else {
                internalDeselect();
            }
        }
    }
    finishChange();
    event->accept();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle:
        return cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursor_;
    case Qt::ImSurroundingText:
        return text_;
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return std::numeric_limits<int>::max();
    case Qt::ImAnchorPosition:
        if (!hasSelectedText())
            return cursor_;
        return selStart_ == cursor_ ? selEnd_ : selStart_;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::MouseFocusReason:        // the click places the caret
    case Qt::ActiveWindowFocusReason: // the window came back: nothing moved
    case Qt::PopupFocusReason:        // a menu closed: nothing moved
        break;
    default:
        selectAll();
        break;
    }
    setBlinkingEnabled(true);
    QStyleOptionFrame option;
    initStyleOption(&option);
    if (!hasSelectedText() || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this))
        setCursorVisible(true);
    update();
    QWidget::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    setCursorVisible(false);
    setBlinkingEnabled(false);
    QWidget::focusOutEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    mousePressPos_ = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        return;
    if (QDeadlineTimer::current().deadline() < tripleClickUntil_
        && (mousePressPos_ - tripleClickPos_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    moveCursor(widgetXToCursor(mousePressPos_.x()), mark);
}

void TEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    if (threshold > 0 && pos.y() > mousePressPos_.y() + threshold)
        end(true);
    else if (threshold > 0 && pos.y() + threshold < mousePressPos_.y())
        home(true);
    else
        moveCursor(widgetXToCursor(pos.x()), true);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (QGuiApplication::clipboard()->supportsSelection()) {
        if (event->button() == Qt::LeftButton) {
            copy(QClipboard::Selection);
        } else if (event->button() == Qt::MiddleButton) {
            deselect();
            paste(QClipboard::Selection);
        }
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    selectWordAtPos(widgetXToCursor(event->position().toPoint().x()));
    tripleClickUntil_ = QDeadlineTimer(QApplication::doubleClickInterval()).deadline();
    tripleClickPos_ = event->position().toPoint();
}

// Text dropped on the field goes in where it is dropped, as in Qt's line
// edit; the field starts no drags of its own.
void TEdit::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        event->acceptProposedAction();
        moveCursor(widgetXToCursor(event->position().toPoint().x()), false);
        cursorVisible_ = true;
        update();
    }
}

void TEdit::dragLeaveEvent(QDragLeaveEvent*)
{
    if (cursorVisible_) {
        cursorVisible_ = false;
        update();
    }
}

void TEdit::dropEvent(QDropEvent* event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull()) {
        event->ignore();
        update();
        return;
    }
    moveCursor(widgetXToCursor(event->position().toPoint().x()), false);
    cursorVisible_ = false;
    event->acceptProposedAction();
    insert(dropped);
}

void TEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::StyleChange:
    // A new theme's colours: the hidden selection takes them too. Setting
    // the same colours again is no change, so this ends there.
    case QEvent::PaletteChange:
        hideInactiveSelection();
        update();
        break;
    case QEvent::FontChange:
        latinAdvances_.reset();
        otherAdvances_.clear();
        memoIndex_ = 0;
        memoX_ = 0;
        ++version_;
        update();
        break;
    case QEvent::ActivationChange:
        if (!palette().isEqual(QPalette::Active, QPalette::Inactive))
            update();
        break;
    default:
        break;
    }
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
