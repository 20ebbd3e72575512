// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TEdit.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/controls/edit/EditAccessible.h"
#include "platform/controls/edit/EditKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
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

namespace {

// Room a plain line edit leaves between its contents rectangle and its text.
constexpr int kSideRoom = 2;
constexpr int kTopRoom = 1;

void NotifyAccessibility(QAccessibleEvent&& event)
{
    QAccessible::updateAccessibility(&event);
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
        , version_(edit.buffer_.version())
        , caret_(edit.buffer_.caret())
        , from_(edit.buffer_.selectionFrom())
        , to_(edit.buffer_.selectionTo())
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
        const EditBuffer& b = e.buffer_;
        e.noticing_ = false;
        const bool textChanged = b.version() != version_;
        const bool selectionChanged = b.selectionFrom() != from_ || b.selectionTo() != to_;
        const bool caretMoved = b.caret() != caret_;
        if (textChanged) {
            if (byUser_)
                emit e.textEdited(b.text());
            emit e.textChanged(b.text());
        }
        if (selectionChanged) {
            QStyleOptionFrame option;
            e.initStyleOption(&option);
            e.caretShown(
                e.hasFocus() &&
                (!b.hasSelection() || e.style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, &e)));
            emit e.selectionChanged();
            if (QAccessible::isActive()) {
                QAccessibleTextSelectionEvent event(&e, b.selectionFrom(), b.selectionTo());
                event.setCursorPosition(b.caret());
                QAccessible::updateAccessibility(&event);
            }
        }
        if (caretMoved) {
            emit e.cursorPositionChanged(caret_, b.caret());
            if (!b.hasSelection() && QAccessible::isActive())
                NotifyAccessibility(QAccessibleTextCursorEvent(&e, b.caret()));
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
    InstallAccessibleFactory<EditAccessibleFactory>();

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
    layout_.setFont(font());
}

TEdit::~TEdit() = default;

// ---------------------------------------------------------------- the text

void TEdit::replacing(int at, int removed, const QString& inserted, EditBuffer::Cause cause)
{
    if (QAccessible::isActive()) {
        const QString old = buffer_.text().mid(at, removed);
        switch (cause) {
        case EditBuffer::Cause::Edit:
            if (removed)
                NotifyAccessibility(QAccessibleTextRemoveEvent(this, at, old));
            if (!inserted.isEmpty())
                NotifyAccessibility(QAccessibleTextInsertEvent(this, at, inserted));
            break;
        case EditBuffer::Cause::History:
            NotifyAccessibility(QAccessibleTextUpdateEvent(this, at, old, inserted));
            break;
        case EditBuffer::Cause::Reset:
            if (old.isEmpty())
                NotifyAccessibility(QAccessibleTextInsertEvent(this, 0, inserted));
            else if (inserted.isEmpty())
                NotifyAccessibility(QAccessibleTextRemoveEvent(this, 0, old));
            else
                NotifyAccessibility(QAccessibleTextUpdateEvent(this, 0, old, inserted));
            break;
        }
    }
    layout_.replacing(at, removed, inserted);
}

void TEdit::setText(const QString& text)
{
    EditNotice notice(*this, false);
    clearPreedit();
    buffer_.reset(text);
}

void TEdit::clear()
{
    EditNotice notice(*this, false);
    buffer_.select(0, buffer_.size());
    buffer_.eraseSelection();
    buffer_.closeEntry();
}

void TEdit::setCursorPosition(int position)
{
    if (position > buffer_.size())
        return;
    EditNotice notice(*this);
    buffer_.place(std::max(0, position), false);
}

void TEdit::setSelection(int start, int length)
{
    const int n = buffer_.size();
    if (start < 0 || start > n)
        return;
    EditNotice notice(*this);
    buffer_.select(start, std::clamp(start + length, 0, n));
}

void TEdit::selectAll()
{
    EditNotice notice(*this);
    buffer_.select(0, buffer_.size());
}

void TEdit::deselect()
{
    EditNotice notice(*this);
    buffer_.place(buffer_.caret(), false);
}

void TEdit::insert(const QString& text)
{
    EditNotice notice(*this);
    buffer_.insert(text);
}

void TEdit::del()
{
    EditNotice notice(*this);
    buffer_.erase(false);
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

void TEdit::stepHistory(bool back)
{
    if (back ? buffer_.canUndo() : buffer_.canRedo())
        clearPreedit();
    buffer_.stepHistory(back);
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
    EditNotice notice(*this);
    buffer_.closeEntry();
    buffer_.insert(pasted);
    buffer_.closeEntry();
}

void TEdit::clearPreedit()
{
    if (layout_.clearPreedit())
        update();
}

// ---------------------------------------------------------------- keys

void TEdit::keyPressEvent(QKeyEvent* event)
{
    // Decided once: a key the field has no command for (Enter among them,
    // which the form takes for its default button) is left to the form.
    const EditKey key = EditKeyFor(event);
    if (key.command != EditCommand::None)
        runKey(key);
    // After the field's own keys, and Ctrl with the arrows up and down (a
    // plain line edit's steps to the start and the end of a paragraph, which
    // move nothing on one line), the selection is the primary selection.
    const bool upOrDown =
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && (event->modifiers() & Qt::ControlModifier);
    if ((key.command != EditCommand::None || upOrDown) && hasSelectedText() &&
        QGuiApplication::clipboard()->supportsSelection())
        copy(QClipboard::Selection);
    if (key.command == EditCommand::None) {
        event->ignore();
        return;
    }
    keyTaken_ = event->key();
    event->accept();
    restartBlink();
}

void TEdit::runKey(const EditKey& key)
{
    EditNotice notice(*this);
    EditBuffer& b = buffer_;
    const int n = b.size();
    const auto step = [&](bool forward, QTextLayout::CursorMode mode) {
        return forward ? b.nextPosition(b.caret(), mode) : b.previousPosition(b.caret(), mode);
    };
    switch (key.command) {
    case EditCommand::None:
        break;
    case EditCommand::Type:
        b.insert(key.typed);
        break;
    case EditCommand::Undo:
        stepHistory(true);
        break;
    case EditCommand::Redo:
        stepHistory(false);
        break;
    case EditCommand::SelectAll:
        b.select(0, n);
        break;
    case EditCommand::Copy:
        copy();
        break;
    case EditCommand::Paste:
        paste();
        break;
    case EditCommand::PasteSelection:
        paste(QClipboard::Selection);
        break;
    case EditCommand::Cut:
        cut();
        break;
    case EditCommand::CutToEnd:
        // From the caret to the end, whatever was selected.
        b.select(b.caret(), n);
        cut();
        break;
    case EditCommand::CutLine:
        b.select(0, n);
        cut();
        break;
    case EditCommand::ToStart:
        b.place(0, false);
        break;
    case EditCommand::ToEnd:
        b.place(n, false);
        break;
    case EditCommand::SelectToStart:
        b.place(0, true);
        break;
    case EditCommand::SelectToEnd:
        b.place(n, true);
        break;
    case EditCommand::Left:
    case EditCommand::Right: {
        const bool right = key.command == EditCommand::Right;
        if (b.hasSelection() && UnixKeyHabits())
            b.place(right ? b.selectionTo() : b.selectionFrom(), false);
        else
            b.place(step(right, QTextLayout::SkipCharacters), false);
        break;
    }
    case EditCommand::SelectLeft:
    case EditCommand::SelectRight:
        b.place(step(key.command == EditCommand::SelectRight, QTextLayout::SkipCharacters), true);
        break;
    case EditCommand::WordLeft:
    case EditCommand::WordRight:
        b.place(step(key.command == EditCommand::WordRight, QTextLayout::SkipWords), false);
        break;
    case EditCommand::SelectWordLeft:
    case EditCommand::SelectWordRight:
        b.place(step(key.command == EditCommand::SelectWordRight, QTextLayout::SkipWords), true);
        break;
    case EditCommand::EraseForwards:
        b.erase(false);
        break;
    case EditCommand::EraseBackwards:
        b.erase(true);
        break;
    case EditCommand::EraseWordBackwards:
        b.eraseWord(true);
        break;
    case EditCommand::EraseWordForwards:
        b.eraseWord(false);
        break;
    }
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    EditNotice notice(*this);
    EditBuffer& b = buffer_;
    const bool committing = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (committing) {
        // What is committed takes the selection's place, and first the
        // stretch the input method asks to replace, counted from the caret.
        const bool wasComposing = !layout_.preedit().isEmpty();
        clearPreedit();
        if (!wasComposing)
            b.eraseSelection();
        const int from = std::clamp(b.caret() + event->replacementStart(), 0, b.size());
        const int to = std::clamp(from + event->replacementLength(), from, b.size());
        if (to > from)
            b.remove(from, to);
        b.type(event->commitString());
    } else if (event->replacementStart() != 0 && event->preeditString().isEmpty()) {
        // A bare move of the caret.
        b.place(std::clamp(b.caret() + event->replacementStart(), 0, b.size()), false);
    }

    // The text still being composed, and its caret. Composing starts by
    // taking the selection away; what is committed then goes in its place,
    // one undo step with it.
    const QString composing = event->preeditString();
    if (!composing.isEmpty() && layout_.preedit().isEmpty())
        b.eraseSelection();
    int composingCaret = int(composing.size());
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute& a : event->attributes()) {
        if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
            if (format.isValid() && a.length > 0)
                formats.append({a.start, a.length, format});
        } else if (a.type == QInputMethodEvent::Cursor) {
            composingCaret = std::clamp(a.start, 0, int(composing.size()));
        } else if (a.type == QInputMethodEvent::Selection && composing.isEmpty()) {
            b.select(std::clamp(a.start, 0, b.size()), std::clamp(a.start + a.length, 0, b.size()));
            b.closeEntry();
        }
    }
    layout_.setPreedit(composing, composingCaret, formats);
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
        return buffer_.caret();
    case Qt::ImAnchorPosition:
        return buffer_.anchor();
    case Qt::ImSurroundingText:
        return buffer_.text();
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return std::numeric_limits<int>::max();
    default:
        return QWidget::inputMethodQuery(query);
    }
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
        bool mine = KeptFromShortcuts(key);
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
    case QEvent::KeyRelease:
        // The caret shows afresh once a key the field took is let go; the
        // release of a key the form took (Enter) changes nothing here.
        if (static_cast<QKeyEvent*>(event)->key() == keyTaken_) {
            keyTaken_ = 0;
            restartBlink();
        }
        break;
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
    const bool third = QDeadlineTimer::current().deadline() < tripleUntil_ &&
        (pressAt_ - tripleAt_).manhattanLength() < QApplication::startDragDistance();
    // A third click of any button (the middle one too) selects the whole
    // text, as in a plain line edit.
    if (third) {
        selectAll();
        return;
    }
    buffer_.place(widgetXToCursor(pressAt_.x()), event->modifiers() & Qt::ShiftModifier);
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
        buffer_.place(buffer_.size(), true);
    else if (far > 0 && pressAt_.y() - at.y() > far)
        buffer_.place(0, true);
    else
        buffer_.place(widgetXToCursor(at.x()), true);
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
    buffer_.selectWordAt(widgetXToCursor(tripleAt_.x()));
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
    buffer_.place(widgetXToCursor(event->position().toPoint().x()), false);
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
        buffer_.place(widgetXToCursor(event->position().toPoint().x()), false);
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
        layout_.setFont(font());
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
    const int caret = buffer_.caret();
    const QTextLine line = layout_.spanFor(caret, caret).layout.lineAt(0);
    const int x = textOriginX() + qRound(layout_.cursorToX(caret));
    const int top = vscroll_ + fontMetrics().ascent() - qRound(line.ascent());
    return QRect(x - 5, top, caretWidth + 9, qRound(line.height()) + 1);
}

int TEdit::widgetXToCursor(int x) const
{
    return layout_.xToCursor(x - textOriginX(), QTextLine::CursorBetweenCharacters);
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
    const int caret = buffer_.caret();
    const bool composing = !layout_.preedit().isEmpty();
    const int caretIndex = caret + (composing ? layout_.preeditCaret() : 0);
    const int caretX = [&] {
        if (!composing)
            return qRound(layout_.cursorToX(caret));
        const EditLayout::Span& w = layout_.spanFor(caret, caret);
        return qRound(w.x + w.layout.lineAt(0).cursorToX(caretIndex - w.start));
    }();

    // Scrolling: the text starts at the left edge while it fits; a longer
    // one moves as little as keeps the caret in view, and once the caret is
    // in view, no room is left after the text's end.
    const int used = qRound(layout_.naturalTextWidth()) + 1;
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
    int last = buffer_.size();
    if (last > EditLayout::kWholeText) {
        first = layout_.positionAtX(hscroll_) - 1;
        last = layout_.positionAtX(hscroll_ + room) + 1;
    }
    const EditLayout::Span& w = layout_.spanFor(std::min(first, caret), std::max(last, caret));
    const QTextLine line = w.layout.lineAt(0);
    const QPointF origin(area.x() + kSideRoom - hscroll_ + w.x, vscroll_ - qRound(line.ascent()) + metrics.ascent());

    p.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> marked;
    if (hasSelectedText()) {
        const auto layoutIndex = [&](int position) {
            int index = std::clamp(position, w.start, w.end) - w.start;
            if (composing && position > caret)
                index += int(layout_.preedit().size());
            return index;
        };
        QTextLayout::FormatRange selection;
        selection.start = layoutIndex(buffer_.selectionFrom());
        selection.length = layoutIndex(buffer_.selectionTo()) - selection.start;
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
