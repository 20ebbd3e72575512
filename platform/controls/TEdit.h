// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A single-line edit box as the forms expect it: no length limit of its own,
// the whole text selected whenever the box gets the focus from the keyboard
// or the program but not from a mouse click, no selection shown while the
// focus is elsewhere, and no edit menu of its own: a right click belongs to
// the form's pop-up menu. Enter is not an editing key here: the form takes it
// for its default button.
//
// Its keys, caret and word steps, mouse, undo steps and scrolling behave as
// a plain QLineEdit's do (tests/platform/EditTest.cpp drives both side by
// side), but for three choices of its own: Ctrl+Backspace and Ctrl+Delete on
// a selection take only the selection (as GTK's fields and the browsers do),
// a redo leaves the caret at the end of what it put back, and the caret
// shows at once after a drop.
//
// It never lays out more of its text than the part that is shown: QLineEdit
// lays out its whole text after every change and draws all of it on every
// paint, the caret's blink included, which takes a tenth of a second with a
// number of a million digits. Up to a few thousand characters the whole text
// is laid out; beyond that a window of the text around what is shown, placed
// by the characters' advances (the field's face has no kerning and no
// ligatures).

#include <QBasicTimer>
#include <QClipboard>
#include <QHash>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <vector>

class QStyleOptionFrame;

class TEdit : public QWidget {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);
    ~TEdit() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    void clear();

    int cursorPosition() const { return caret_; }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return anchor_ != caret_; }
    QString selectedText() const;
    // The start of the selection, -1 without one.
    int selectionStart() const { return hasSelectedText() ? selectionFrom() : -1; }
    int selectionLength() const { return selectionTo() - selectionFrom(); }
    void setSelection(int start, int length);
    void selectAll();
    void deselect();
    void home(bool mark);
    void end(bool mark);
    void cursorForward(bool mark, int steps = 1);
    void cursorBackward(bool mark, int steps = 1);
    void cursorWordForward(bool mark);
    void cursorWordBackward(bool mark);

    void insert(const QString& text);
    void backspace();
    void del();
    void undo();
    void redo();
    bool isUndoAvailable() const { return applied_ > 0; }
    bool isRedoAvailable() const { return applied_ < history_.size(); }
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void cut();
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);

    bool hasFrame() const { return true; }
    // The caret's rectangle in the widget, as QLineEdit::cursorRect().
    QRect cursorRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The x of a character position from the start of the text, and the
    // position nearest to such an x, in the text's own coordinates.
    qreal cursorToX(int position) const;
    int xToCursor(qreal x, QTextLine::CursorPosition mode = QTextLine::CursorBetweenCharacters) const;

signals:
    void textChanged(const QString& text);
    void textEdited(const QString& text);
    void cursorPositionChanged(int from, int to);
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class EditNotice;

    // The edit history. One entry is what one undo takes back: the splices
    // it made to the text, in order, and where the caret and the anchor
    // stood before it and the caret after it. Typing, erasing backwards and
    // erasing forwards each gather a run into one entry, and so does a run
    // that follows the removal of a selection; anything else ends the entry.
    struct Splice {
        int at;
        QString removed;
        QString inserted;
    };
    enum class Gather { Nothing, Typing, Backwards, Forwards, AfterSelection };
    struct Entry {
        std::vector<Splice> splices;
        int caretBefore;
        int anchorBefore;
        int caretAfter;
        Gather gather;
    };

    // A laid-out stretch [start, end) of the text; x is where it starts.
    struct Window {
        int start = 0;
        int end = -1;
        qreal x = 0;
        quint64 version = ~quint64(0);
        QTextLayout layout;
    };

    int selectionFrom() const { return std::min(anchor_, caret_); }
    int selectionTo() const { return std::max(anchor_, caret_); }

    void initStyleOption(QStyleOptionFrame* option) const;
    QRect contentsArea() const;
    int textOriginX() const;
    int widgetXToCursor(int x, QTextLine::CursorPosition mode = QTextLine::CursorBetweenCharacters) const;
    void hideInactiveSelection();

    // Editing: every change to the text goes through splice(), which keeps
    // the history; place() moves the caret (and the anchor unless marking).
    void place(int caret, bool mark);
    void splice(int at, int removed, const QString& inserted, Gather gather);
    bool eraseSelection();
    void eraseOne(bool backwards);
    void closeEntry() { gathering_ = false; }
    void stepHistory(bool back);
    void selectWordAt(int position);
    void runKey(QKeyEvent* event);
    void replaceText(int pos, int removed, const QString& inserted);
    void clearPreedit();

    // Measuring and laying out.
    qreal advance(QChar c) const;
    qreal widthOf(const QString& text, int from, int to) const;
    qreal textX(int position) const;
    int positionAtX(qreal x) const;
    const Window& windowFor(int from, int to) const;
    int stepWithin(int from, int to, int position, QTextLayout::CursorMode mode, bool forward) const;
    int nextCursorPosition(int position, QTextLayout::CursorMode mode) const;
    int previousCursorPosition(int position, QTextLayout::CursorMode mode) const;
    qreal naturalTextWidth() const;

    // Caret.
    void caretShown(bool shown);
    void blinking(bool on);
    void restartBlink();

    QString text_;
    int caret_ = 0;
    int anchor_ = 0;
    std::vector<Entry> history_;
    size_t applied_ = 0;
    bool gathering_ = false;
    // An EditNotice is open (the outermost tells of the changes).
    bool noticing_ = false;
    quint64 version_ = 0;

    // An input method's text being composed, shown at the caret and not yet
    // part of the text; its own caret within it.
    QString preedit_;
    int preeditCaret_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;

    // Horizontal scroll and the text line's top, as the last paint left them.
    int hscroll_ = 0;
    int vscroll_ = 0;
    bool caretShown_ = false;
    bool blinking_ = false;
    bool blinkOn_ = true;
    QBasicTimer blinkTimer_;
    QPoint pressAt_;
    QPoint tripleAt_;
    qint64 tripleUntil_ = 0;

    mutable Window window_;
    mutable std::unique_ptr<qreal[]> latinAdvances_;
    mutable QHash<char16_t, qreal> otherAdvances_;
    mutable qreal totalWidth_ = 0;
    mutable quint64 totalVersion_ = ~quint64(0);
    // One known x: text before memoIndex_ is memoX_ wide.
    mutable int memoIndex_ = 0;
    mutable qreal memoX_ = 0;
};
