// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TEdit.h"

#include "platform/accessibility/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <QTextLine>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Room a plain line edit leaves between its contents rectangle and its text.
constexpr int kSideRoom = 2;
constexpr int kTopRoom = 1;

// Up to this many characters the whole text is laid out.
constexpr int kWholeText = 4096;
// Characters laid out beyond each end of what a window has to cover, so
// that the caret's steps and the paints near it reuse the same window.
constexpr int kContext = 256;

// The text as drawn: control characters and the line and paragraph
// separators show as blanks, as in a plain line edit.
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

// What a key press types, if anything. Ctrl (without Alt: Ctrl+Alt is AltGr
// on many keyboards) makes a command of a key, never a character; control
// characters (Tab, Escape, Delete) are keys, not text.
QString TypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier))
        return {};
    const QChar first = text.front();
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
    if (first.isPrint() || pair || first.category() == QChar::Other_Format
        || first.category() == QChar::Other_PrivateUse)
        return text;
    return {};
}

// The field's commands, and the standard key sequences that give them. A
// key that matches none of these and types nothing is left to the form.
enum class Command {
    Undo,
    Redo,
    SelectAll,
    Copy,
    Paste,
    Cut,
    CutToEnd,
    CutLine,
    ToStart,
    ToEnd,
    SelectToStart,
    SelectToEnd,
    Left,
    Right,
    SelectLeft,
    SelectRight,
    WordLeft,
    WordRight,
    SelectWordLeft,
    SelectWordRight,
    EraseForwards,
    EraseBackwards,
    EraseWordBackwards,
    EraseWordForwards,
};

struct Binding {
    QKeySequence::StandardKey keys;
    Command command;
};

constexpr Binding kBindings[] = {
    {QKeySequence::MoveToPreviousChar, Command::Left},
    {QKeySequence::MoveToNextChar, Command::Right},
    {QKeySequence::SelectPreviousChar, Command::SelectLeft},
    {QKeySequence::SelectNextChar, Command::SelectRight},
    {QKeySequence::MoveToPreviousWord, Command::WordLeft},
    {QKeySequence::MoveToNextWord, Command::WordRight},
    {QKeySequence::SelectPreviousWord, Command::SelectWordLeft},
    {QKeySequence::SelectNextWord, Command::SelectWordRight},
    {QKeySequence::MoveToStartOfLine, Command::ToStart},
    {QKeySequence::MoveToStartOfBlock, Command::ToStart},
    {QKeySequence::MoveToEndOfLine, Command::ToEnd},
    {QKeySequence::MoveToEndOfBlock, Command::ToEnd},
    {QKeySequence::SelectStartOfLine, Command::SelectToStart},
    {QKeySequence::SelectStartOfBlock, Command::SelectToStart},
    {QKeySequence::SelectEndOfLine, Command::SelectToEnd},
    {QKeySequence::SelectEndOfBlock, Command::SelectToEnd},
    {QKeySequence::Backspace, Command::EraseBackwards},
    {QKeySequence::Delete, Command::EraseForwards},
    {QKeySequence::DeleteStartOfWord, Command::EraseWordBackwards},
    {QKeySequence::DeleteEndOfWord, Command::EraseWordForwards},
    {QKeySequence::DeleteEndOfLine, Command::CutToEnd},
    {QKeySequence::DeleteCompleteLine, Command::CutLine},
    {QKeySequence::SelectAll, Command::SelectAll},
    {QKeySequence::Undo, Command::Undo},
    {QKeySequence::Redo, Command::Redo},
    {QKeySequence::Copy, Command::Copy},
    {QKeySequence::Cut, Command::Cut},
    {QKeySequence::Paste, Command::Paste},
};

// The sequences the field keeps for itself even where a shortcut of the
// window would take them.
constexpr QKeySequence::StandardKey kKeptFromShortcuts[] = {
    QKeySequence::Copy,          QKeySequence::Cut,
    QKeySequence::Paste,         QKeySequence::Undo,
    QKeySequence::Redo,          QKeySequence::SelectAll,
    QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
    QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
    QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
    QKeySequence::DeleteCompleteLine,
};

std::optional<Command> CommandFor(QKeyEvent* event)
{
    for (const Binding& binding : kBindings) {
        if (event->matches(binding.keys))
            return binding.command;
    }
    // Backspace erases with Shift held too, and with Ctrl a word where the
    // platform binds no key to that.
    if (event->key() == Qt::Key_Backspace) {
        if (event->modifiers() & Qt::ControlModifier)
            return Command::EraseWordBackwards;
        return Command::EraseBackwards;
    }
    return std::nullopt;
}

// Which desktop's habits the keys follow: where Ctrl+K cuts to the end of
// the line (the X11 desktops and the Mac), an arrow key on a selection goes
// to that end of it; under Windows' habits the arrow steps from the caret,
// and Ctrl+Shift+Insert pastes nothing special.
bool UnixKeyHabits()
{
    static const bool unix = !QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty();
    return unix;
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

// Taken at the start of anything that may change the field; when it ends it
// tells the world what did change (signals, the screen reader, the input
// method, the screen), once, whatever the steps in between were.
class EditNotice {
public:
    explicit EditNotice(TEdit& edit, bool byUser = true)
        : edit_(edit)
        , outermost_(!edit.noticing_)
        , version_(edit.version_)
        , caret_(edit.caret_)
        , from_(edit.selectionFrom())
        , to_(edit.selectionTo())
        , byUser_(byUser)
    {
        edit.noticing_ = true;
    }
    EditNotice(const EditNotice&) = delete;
    EditNotice& operator=(const EditNotice&) = delete;

    ~EditNotice()
    {
        // Commands made of other commands tell once, from the outermost.
        if (!outermost_)
            return;
        TEdit& e = edit_;
        e.noticing_ = false;
        const bool textChanged = e.version_ != version_;
        const bool selectionChanged = e.selectionFrom() != from_ || e.selectionTo() != to_;
        const bool caretMoved = e.caret_ != caret_;
        if (textChanged) {
            if (byUser_)
                emit e.textEdited(e.text_);
            emit e.textChanged(e.text_);
        }
        if (selectionChanged) {
            QStyleOptionFrame option;
            e.initStyleOption(&option);
            e.caretShown(e.hasFocus()
                         && (!e.hasSelectedText()
                             || e.style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, &e)));
            emit e.selectionChanged();
            if (QAccessible::isActive()) {
                QAccessibleTextSelectionEvent event(&e, e.selectionFrom(), e.selectionTo());
                event.setCursorPosition(e.caret_);
                QAccessible::updateAccessibility(&event);
            }
        }
        if (caretMoved) {
            emit e.cursorPositionChanged(caret_, e.caret_);
            if (!e.hasSelectedText() && QAccessible::isActive())
                NotifyAccessibility(QAccessibleTextCursorEvent(&e, e.caret_));
        }
        if (textChanged || selectionChanged || caretMoved) {
            e.updateMicroFocus();
            e.update();
        }
    }

private:
    TEdit& edit_;
    bool outermost_;
    quint64 version_;
    int caret_;
    int from_;
    int to_;
    bool byUser_;
};

TEdit::TEdit(QWidget* parent)
    : QWidget(parent)
{
    InstallAccessibleFactory<EditFactory>();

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
    EditNotice notice(*this, false);
    clearPreedit();
    const QString old = text_;
    if (text != text_)
        replaceText(0, int(text_.size()), text);
    history_.clear();
    applied_ = 0;
    gathering_ = false;
    caret_ = anchor_ = int(text_.size());
    if (old != text_ && QAccessible::isActive()) {
        if (old.isEmpty())
            NotifyAccessibility(QAccessibleTextInsertEvent(this, 0, text_));
        else if (text_.isEmpty())
            NotifyAccessibility(QAccessibleTextRemoveEvent(this, 0, old));
        else
            NotifyAccessibility(QAccessibleTextUpdateEvent(this, 0, old, text_));
    }
}

void TEdit::clear()
{
    EditNotice notice(*this, false);
    anchor_ = 0;
    caret_ = int(text_.size());
    eraseSelection();
    closeEntry();
}

QString TEdit::selectedText() const
{
    return hasSelectedText() ? text_.mid(selectionFrom(), selectionLength()) : QString();
}

void TEdit::setCursorPosition(int position)
{
    if (position > text_.size())
        return;
    EditNotice notice(*this);
    place(std::max(0, position), false);
}

void TEdit::setSelection(int start, int length)
{
    const int n = int(text_.size());
    if (start < 0 || start > n)
        return;
    EditNotice notice(*this);
    const int caret = std::clamp(start + length, 0, n);
    if (caret != caret_)
        closeEntry();
    anchor_ = start;
    caret_ = caret;
}

void TEdit::selectAll()
{
    EditNotice notice(*this);
    if (caret_ != int(text_.size()))
        closeEntry();
    anchor_ = 0;
    caret_ = int(text_.size());
}

void TEdit::deselect()
{
    EditNotice notice(*this);
    anchor_ = caret_;
}

void TEdit::home(bool mark)
{
    EditNotice notice(*this);
    place(0, mark);
}

void TEdit::end(bool mark)
{
    EditNotice notice(*this);
    place(int(text_.size()), mark);
}

void TEdit::cursorForward(bool mark, int steps)
{
    EditNotice notice(*this);
    int to = caret_;
    for (; steps > 0; --steps)
        to = nextCursorPosition(to, QTextLayout::SkipCharacters);
    for (; steps < 0; ++steps)
        to = previousCursorPosition(to, QTextLayout::SkipCharacters);
    place(to, mark);
}

void TEdit::cursorBackward(bool mark, int steps)
{
    cursorForward(mark, -steps);
}

void TEdit::cursorWordForward(bool mark)
{
    EditNotice notice(*this);
    place(nextCursorPosition(caret_, QTextLayout::SkipWords), mark);
}

void TEdit::cursorWordBackward(bool mark)
{
    EditNotice notice(*this);
    place(previousCursorPosition(caret_, QTextLayout::SkipWords), mark);
}

void TEdit::insert(const QString& text)
{
    EditNotice notice(*this);
    eraseSelection();
    if (!text.isEmpty())
        splice(caret_, 0, text, Gather::Typing);
}

void TEdit::backspace()
{
    EditNotice notice(*this);
    if (!eraseSelection())
        eraseOne(true);
}

void TEdit::del()
{
    EditNotice notice(*this);
    if (!eraseSelection())
        eraseOne(false);
}

void TEdit::undo()
{
    EditNotice notice(*this);
    stepHistory(true);
}

void TEdit::redo()
{
    EditNotice notice(*this);
    stepHistory(false);
}

void TEdit::copy(QClipboard::Mode mode) const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void TEdit::cut()
{
    if (!hasSelectedText())
        return;
    copy();
    del();
}

void TEdit::paste(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    // A paste is an undo step of its own, whatever comes before or after.
    closeEntry();
    insert(pasted);
    closeEntry();
}

// ---------------------------------------------------------------- editing

void TEdit::place(int caret, bool mark)
{
    // A caret moved by anything but an edit ends the undo step being gathered.
    if (caret != caret_)
        closeEntry();
    caret_ = caret;
    if (!mark)
        anchor_ = caret;
}

void TEdit::splice(int at, int removed, const QString& inserted, Gather gather)
{
    const QString removedText = text_.mid(at, removed);
    const int caretBefore = caret_;
    const int anchorBefore = anchor_;
    if (QAccessible::isActive()) {
        if (removed)
            NotifyAccessibility(QAccessibleTextRemoveEvent(this, at, removedText));
        if (!inserted.isEmpty())
            NotifyAccessibility(QAccessibleTextInsertEvent(this, at, inserted));
    }
    replaceText(at, removed, inserted);
    caret_ = anchor_ = gather == Gather::Backwards || gather == Gather::Forwards || inserted.isEmpty()
                            ? at
                            : at + int(inserted.size());

    // Whatever was undone and not redone is given up by a new edit.
    history_.resize(applied_);
    Entry* last = gathering_ && !history_.empty() ? &history_.back() : nullptr;
    // A selection's removal opens an entry; the run of one kind that follows
    // it joins it, as do more of a run already going.
    const bool joins = last
        && ((last->gather == Gather::AfterSelection && gather != Gather::AfterSelection)
            || (last->gather == gather && gather != Gather::AfterSelection));
    if (!joins) {
        history_.push_back(Entry{{}, caretBefore, anchorBefore, caret_, gather});
        last = &history_.back();
    } else if (last->gather == Gather::AfterSelection) {
        last->gather = gather;
    }
    Splice& previous = last->splices.empty() ? last->splices.emplace_back(Splice{at, {}, {}}) : last->splices.back();
    // Neighbouring splices of a run are kept as one, its characters together.
    if (!removed && previous.at + previous.inserted.size() == at) {
        previous.inserted += inserted;
    } else if (inserted.isEmpty() && previous.inserted.isEmpty() && at + removed == previous.at) {
        previous.removed.prepend(removedText);
        previous.at = at;
    } else if (inserted.isEmpty() && previous.inserted.isEmpty() && at == previous.at) {
        previous.removed += removedText;
    } else {
        last->splices.push_back(Splice{at, removedText, inserted});
    }
    last->caretAfter = caret_;
    applied_ = history_.size();
    gathering_ = true;
}

bool TEdit::eraseSelection()
{
    if (!hasSelectedText())
        return false;
    // A selection's removal starts an undo step of its own.
    closeEntry();
    splice(selectionFrom(), selectionLength(), QString(), Gather::AfterSelection);
    return true;
}

void TEdit::eraseOne(bool backwards)
{
    if (backwards) {
        if (caret_ == 0)
            return;
        // Backspace takes one character back, a pair of surrogates whole,
        // but a mark without the letter it sits on: what was typed last.
        int at = caret_ - 1;
        if (at > 0 && text_.at(at).isLowSurrogate() && text_.at(at - 1).isHighSurrogate())
            --at;
        splice(at, caret_ - at, QString(), Gather::Backwards);
    } else {
        if (caret_ >= text_.size())
            return;
        const int to = nextCursorPosition(caret_, QTextLayout::SkipCharacters);
        splice(caret_, to - caret_, QString(), Gather::Forwards);
    }
}

void TEdit::stepHistory(bool back)
{
    if (back ? applied_ == 0 : applied_ == history_.size())
        return;
    clearPreedit();
    const Entry& entry = history_[back ? applied_ - 1 : applied_];
    if (back) {
        for (auto s = entry.splices.rbegin(); s != entry.splices.rend(); ++s) {
            if (QAccessible::isActive())
                NotifyAccessibility(QAccessibleTextUpdateEvent(this, s->at, s->inserted, s->removed));
            replaceText(s->at, int(s->inserted.size()), s->removed);
        }
        caret_ = entry.caretBefore;
        anchor_ = entry.anchorBefore;
        --applied_;
    } else {
        for (const Splice& s : entry.splices) {
            if (QAccessible::isActive())
                NotifyAccessibility(QAccessibleTextUpdateEvent(this, s.at, s.removed, s.inserted));
            replaceText(s.at, int(s.removed.size()), s.inserted);
        }
        // The caret where the step left it, which is always inside the text.
        caret_ = anchor_ = std::min(entry.caretAfter, int(text_.size()));
        ++applied_;
    }
    gathering_ = false;
}

void TEdit::selectWordAt(int position)
{
    // The word under the pointer, without the blanks after it.
    const int n = int(text_.size());
    const int from = previousCursorPosition(std::min(position + 1, n), QTextLayout::SkipWords);
    int to = nextCursorPosition(from, QTextLayout::SkipWords);
    while (to > position && to > from && text_.at(to - 1).isSpace())
        --to;
    place(from, false);
    place(to, true);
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
        text_ = inserted; // shares the caller's text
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

void TEdit::clearPreedit()
{
    if (preedit_.isEmpty())
        return;
    preedit_.clear();
    preeditCaret_ = 0;
    preeditFormats_.clear();
    ++version_;
    totalVersion_ = ~quint64(0);
    update();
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
        totalWidth_ = widthOf(text_, 0, int(text_.size())) + widthOf(preedit_, 0, int(preedit_.size()));
        totalVersion_ = version_;
    }
    return totalWidth_;
}

const TEdit::Window& TEdit::windowFor(int from, int to) const
{
    const int n = int(text_.size());
    from = std::clamp(from, 0, n);
    to = std::clamp(to, 0, n);
    // Text being composed is laid out at the caret, so a window holds it.
    if (!preedit_.isEmpty()) {
        from = std::min(from, caret_);
        to = std::max(to, caret_);
    }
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
    QString shown = ShownText(text_, start, end);
    if (!preedit_.isEmpty())
        shown.insert(caret_ - start, preedit_);
    window_.layout.setText(shown);
    window_.layout.setFont(font());
    window_.layout.setCacheEnabled(true);
    QTextOption option = window_.layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    window_.layout.setTextOption(option);
    // The input method's own look for the text being composed (most
    // underline it).
    QList<QTextLayout::FormatRange> composing = preeditFormats_;
    for (QTextLayout::FormatRange& range : composing)
        range.start += caret_ - start;
    window_.layout.setFormats(composing);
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
    int index = position - w.start;
    if (!preedit_.isEmpty() && position > caret_)
        index += int(preedit_.size());
    return w.x + w.layout.lineAt(0).cursorToX(index);
}

int TEdit::xToCursor(qreal x, QTextLine::CursorPosition mode) const
{
    const Window* w = nullptr;
    if (text_.size() <= kWholeText) {
        w = &windowFor(0, 0);
    } else {
        const int at = positionAtX(x);
        w = &windowFor(at - 1, at + 1);
    }
    int index = w->layout.lineAt(0).xToCursor(x - w->x, mode);
    // A point on the text being composed is the caret's place.
    if (!preedit_.isEmpty() && index > caret_ - w->start)
        index = std::max(caret_ - w->start, index - int(preedit_.size()));
    return w->start + index;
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

int TEdit::textOriginX() const
{
    return contentsArea().x() + kSideRoom - hscroll_;
}

QRect TEdit::cursorRect() const
{
    // The caret's own width and a few pixels either side, where an input
    // method's window may sit and a blink repaints.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const QTextLine line = windowFor(caret_, caret_).layout.lineAt(0);
    const int x = textOriginX() + qRound(cursorToX(caret_));
    const int top = vscroll_ + fontMetrics().ascent() - qRound(line.ascent());
    return QRect(x - 5, top, caretWidth + 9, qRound(line.height()) + 1);
}

int TEdit::widgetXToCursor(int x, QTextLine::CursorPosition mode) const
{
    return xToCursor(x - textOriginX(), mode);
}

QSize TEdit::sizeHint() const
{
    // Seventeen x's and a line, the contents a plain line edit asks for.
    ensurePolished();
    const QFontMetrics metrics(font());
    const QSize contents(17 * metrics.horizontalAdvance(u'x') + 2 * kSideRoom,
                         std::max(14, metrics.height()) + 2 * kTopRoom);
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
}

QSize TEdit::minimumSizeHint() const
{
    // Room for the widest character on one line.
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    const QSize contents(metrics.maxWidth(), metrics.height() + std::max(2 * kTopRoom, metrics.leading()));
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
}

// ---------------------------------------------------------------- painting

void TEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette colours = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    p.setClipRect(area);

    const QFontMetrics metrics = fontMetrics();
    vscroll_ = area.y() + (area.height() - metrics.height() + 1) / 2;
    const int room = area.width() - 2 * kSideRoom;

    // Where the caret is drawn: after the part of the text being composed
    // that comes before the input method's own caret.
    const int caretIndex = caret_ + (preedit_.isEmpty() ? 0 : preeditCaret_);
    const int caretX = [&] {
        if (preedit_.isEmpty())
            return qRound(cursorToX(caret_));
        const Window& w = windowFor(caret_, caret_);
        return qRound(w.x + w.layout.lineAt(0).cursorToX(caretIndex - w.start));
    }();

    // Scrolling: the text starts at the left edge while it fits; a longer
    // one moves as little as keeps the caret in view, and once the caret is
    // in view, no room is left after the text's end.
    const int used = qRound(naturalTextWidth()) + 1;
    if (used <= room)
        hscroll_ = 0;
    else if (caretX >= hscroll_ + room)
        hscroll_ = caretX - room + 1;
    else if (caretX < hscroll_ && hscroll_ < used)
        hscroll_ = caretX;
    else if (hscroll_ + room > used)
        hscroll_ = used - room + 1;
    hscroll_ = std::max(0, hscroll_);

    // Only the text that reaches into the line is laid out and drawn.
    int first = 0;
    int last = int(text_.size());
    if (text_.size() > kWholeText) {
        first = positionAtX(hscroll_) - 1;
        last = positionAtX(hscroll_ + room) + 1;
    }
    const Window& w = windowFor(std::min(first, caret_), std::max(last, caret_));
    const QTextLine line = w.layout.lineAt(0);
    const QPointF origin(area.x() + kSideRoom - hscroll_ + w.x, vscroll_ - qRound(line.ascent()) + metrics.ascent());

    p.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> marked;
    if (hasSelectedText()) {
        const auto layoutIndex = [&](int position) {
            int index = std::clamp(position, w.start, w.end) - w.start;
            if (!preedit_.isEmpty() && position > caret_)
                index += int(preedit_.size());
            return index;
        };
        QTextLayout::FormatRange selection;
        selection.start = layoutIndex(selectionFrom());
        selection.length = layoutIndex(selectionTo()) - selection.start;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        marked.append(selection);
    }
    w.layout.draw(&p, origin, marked, area);
    if (caretShown_ && blinkOn_) {
        int index = caretIndex - w.start;
        w.layout.drawCursor(&p, origin, index, style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

// ---------------------------------------------------------------- the caret

void TEdit::caretShown(bool shown)
{
    if (caretShown_ == shown)
        return;
    caretShown_ = shown;
    update(cursorRect());
}

void TEdit::blinking(bool on)
{
    if (blinking_ == on)
        return;
    blinking_ = on;
    restartBlink();
}

void TEdit::restartBlink()
{
    // A blink is half the platform's flash period; a period under 2 ms
    // means a steady caret.
    blinkTimer_.stop();
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    if (blinking_ && period >= 2)
        blinkTimer_.start(period / 2, this);
    blinkOn_ = true;
    update(cursorRect());
}

void TEdit::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != blinkTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // Only the caret's rectangle is repainted, and a paint lays out only
    // the text in view.
    blinkOn_ = !blinkOn_;
    update(cursorRect());
}

// ---------------------------------------------------------------- events

bool TEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The field's own keys win over the window's shortcuts: its
        // commands, and plain or shifted keys that type or edit.
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        bool mine = std::any_of(std::begin(kKeptFromShortcuts), std::end(kKeptFromShortcuts),
                                [key](QKeySequence::StandardKey k) { return key->matches(k); });
        if (!mine && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
            switch (key->key()) {
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
                mine = true;
                break;
            default:
                mine = key->key() < Qt::Key_Escape;
                break;
            }
        }
        if (mine)
            key->accept();
        break;
    }
    case QEvent::KeyRelease: {
        // The form has taken the press of Enter; its release has nothing to
        // do in the field, not even showing the caret afresh.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
        restartBlink();
        break;
    }
    case QEvent::Show:
        if (hasFocus()) {
            blinking(true);
            if (!hasSelectedText())
                caretShown(true);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        event->ignore();
        return;
    }
    const std::optional<Command> command = CommandFor(event);
    if (!command) {
        const QString typed = TypedText(event);
        if (typed.isEmpty()) {
            event->ignore();
            return;
        }
        insert(typed);
    } else {
        runKey(event);
        if (hasSelectedText() && QGuiApplication::clipboard()->supportsSelection())
            copy(QClipboard::Selection);
    }
    event->accept();
    restartBlink();
}

void TEdit::runKey(QKeyEvent* event)
{
    EditNotice notice(*this);
    const int n = int(text_.size());
    switch (*CommandFor(event)) {
    case Command::Undo:
        stepHistory(true);
        break;
    case Command::Redo:
        stepHistory(false);
        break;
    case Command::SelectAll:
        selectAll();
        break;
    case Command::Copy:
        copy();
        break;
    case Command::Paste:
        // Under the X11 habits Ctrl+Shift+Insert pastes the primary selection.
        paste(UnixKeyHabits() && event->key() == Qt::Key_Insert
                      && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                  ? QClipboard::Selection
                  : QClipboard::Clipboard);
        break;
    case Command::Cut:
        cut();
        break;
    case Command::CutToEnd:
        // From the caret to the end, whatever was selected.
        place(caret_, false);
        place(n, true);
        cut();
        break;
    case Command::CutLine:
        anchor_ = 0;
        place(n, true);
        cut();
        break;
    case Command::ToStart:
        place(0, false);
        break;
    case Command::ToEnd:
        place(n, false);
        break;
    case Command::SelectToStart:
        place(0, true);
        break;
    case Command::SelectToEnd:
        place(n, true);
        break;
    case Command::Left:
    case Command::Right: {
        const bool right = *CommandFor(event) == Command::Right;
        if (hasSelectedText() && UnixKeyHabits())
            place(right ? selectionTo() : selectionFrom(), false);
        else
            cursorForward(false, right ? 1 : -1);
        break;
    }
    case Command::SelectLeft:
        cursorForward(true, -1);
        break;
    case Command::SelectRight:
        cursorForward(true, 1);
        break;
    case Command::WordLeft:
        cursorWordBackward(false);
        break;
    case Command::WordRight:
        cursorWordForward(false);
        break;
    case Command::SelectWordLeft:
        cursorWordBackward(true);
        break;
    case Command::SelectWordRight:
        cursorWordForward(true);
        break;
    case Command::EraseForwards:
        del();
        break;
    case Command::EraseBackwards:
        backspace();
        break;
    case Command::EraseWordBackwards:
    case Command::EraseWordForwards:
        // With a selection only the selection goes, as GTK's fields and the
        // browsers do.
        if (!hasSelectedText()) {
            const bool backwards = *CommandFor(event) == Command::EraseWordBackwards;
            place(backwards ? previousCursorPosition(caret_, QTextLayout::SkipWords)
                            : nextCursorPosition(caret_, QTextLayout::SkipWords),
                  true);
        }
        // At an end of the text there is no word to take.
        if (hasSelectedText())
            del();
        break;
    }
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    EditNotice notice(*this);
    const int n = int(text_.size());
    const bool committing = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (committing) {
        // What is committed takes the selection's place, and first the
        // stretch the input method asks to replace, counted from the caret.
        const bool wasComposing = !preedit_.isEmpty();
        clearPreedit();
        if (!wasComposing)
            eraseSelection();
        const int from = std::clamp(caret_ + event->replacementStart(), 0, int(text_.size()));
        const int to = std::clamp(from + event->replacementLength(), from, int(text_.size()));
        if (to > from) {
            closeEntry();
            place(from, false);
            splice(from, to - from, QString(), Gather::AfterSelection);
        }
        if (!event->commitString().isEmpty())
            splice(caret_, 0, event->commitString(), Gather::Typing);
    } else if (event->replacementStart() != 0 && event->preeditString().isEmpty()) {
        // A bare move of the caret.
        place(std::clamp(caret_ + event->replacementStart(), 0, n), false);
    }

    // The text still being composed, and its caret. Composing starts by
    // taking the selection away; what is committed then goes in its place,
    // one undo step with it.
    const QString composing = event->preeditString();
    if (!composing.isEmpty() && preedit_.isEmpty())
        eraseSelection();
    if (composing != preedit_) {
        preedit_ = composing;
        ++version_;
        totalVersion_ = ~quint64(0);
    }
    preeditCaret_ = int(composing.size());
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
            if (format.isValid() && a.length > 0)
                preeditFormats_.append({a.start, a.length, format});
        } else if (a.type == QInputMethodEvent::Cursor) {
            preeditCaret_ = std::clamp(a.start, 0, int(composing.size()));
        } else if (a.type == QInputMethodEvent::Selection && composing.isEmpty()) {
            const int size = int(text_.size());
            anchor_ = std::clamp(a.start, 0, size);
            caret_ = std::clamp(a.start + a.length, 0, size);
            closeEntry();
        }
    }
    update();
    event->accept();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return caret_;
    case Qt::ImAnchorPosition:
        return anchor_;
    case Qt::ImSurroundingText:
        return text_;
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return std::numeric_limits<int>::max();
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
    blinking(true);
    QStyleOptionFrame option;
    initStyleOption(&option);
    if (!hasSelectedText() || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this))
        caretShown(true);
    update();
    QWidget::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    caretShown(false);
    blinking(false);
    QWidget::focusOutEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    // The right button belongs to the form's pop-up menu.
    if (event->button() == Qt::RightButton)
        return;
    EditNotice notice(*this);
    pressAt_ = event->position().toPoint();
    const bool third = QDeadlineTimer::current().deadline() < tripleUntil_
        && (pressAt_ - tripleAt_).manhattanLength() < QApplication::startDragDistance();
    // A third click of any button (the middle one too) selects the whole
    // text, as in a plain line edit.
    if (third) {
        selectAll();
        return;
    }
    place(widgetXToCursor(pressAt_.x()), event->modifiers() & Qt::ShiftModifier);
}

void TEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    EditNotice notice(*this);
    // Far enough below the press the selection runs to the end, far enough
    // above to the start, where the platform asks for that.
    const QPoint at = event->position().toPoint();
    const int far = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    if (far > 0 && at.y() - pressAt_.y() > far)
        place(int(text_.size()), true);
    else if (far > 0 && pressAt_.y() - at.y() > far)
        place(0, true);
    else
        place(widgetXToCursor(at.x()), true);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton) {
        copy(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        deselect();
        paste(QClipboard::Selection);
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    EditNotice notice(*this);
    tripleAt_ = event->position().toPoint();
    selectWordAt(widgetXToCursor(tripleAt_.x()));
    tripleUntil_ = QDeadlineTimer(QApplication::doubleClickInterval()).deadline();
}

// Text dropped on the field goes in where it is dropped; the field starts
// no drags of its own.
void TEdit::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    EditNotice notice(*this);
    place(widgetXToCursor(event->position().toPoint().x()), false);
    caretShown_ = true;
    update();
}

void TEdit::dragLeaveEvent(QDragLeaveEvent*)
{
    caretShown(hasFocus());
}

void TEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    {
        EditNotice notice(*this);
        place(widgetXToCursor(event->position().toPoint().x()), false);
    }
    caretShown(hasFocus());
    // Typing just after goes into the same undo step, as after a word typed.
    insert(event->mimeData()->text());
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
