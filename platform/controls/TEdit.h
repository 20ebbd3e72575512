// SPDX-FileCopyrightText: 2016 The Qt Company Ltd.
// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: LGPL-3.0-only
//
// The field's editing rules (key bindings, caret and word steps, the undo
// history and how its steps group, the scrolling rule) are adapted from
// Qt's QWidgetLineControl (qtbase 6.4), which Qt offers under the LGPL 3;
// this file stays under that licence.

#pragma once

// A single-line edit box as the forms expect it: no length limit of its own,
// the whole text selected whenever the box gets the focus from the keyboard
// or the program but not from a mouse click, no selection shown while the
// focus is elsewhere, and no edit menu of its own: a right click belongs to
// the form's pop-up menu. Enter is not an editing key here: the form takes it
// for its default button.
//
// It edits, moves the caret, selects and scrolls as Qt's QLineEdit does (the
// same keys, the same word and character steps, the same scrolling rule, the
// same undo steps), but it never lays out more of its text than the part
// that is shown: QLineEdit lays out its whole text after every change and
// draws all of it on every paint, the caret's blink included, which takes a
// tenth of a second with a number of a million digits. Up to a few thousand
// characters the whole text is laid out, exactly as QLineEdit does; beyond
// that a window of the text around what is shown, placed by the characters'
// advances (the field's face has no kerning and no ligatures).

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

    int cursorPosition() const { return cursor_; }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return selStart_ < selEnd_; }
    QString selectedText() const;
    // The start of the selection, -1 without one.
    int selectionStart() const { return hasSelectedText() ? selStart_ : -1; }
    int selectionLength() const { return hasSelectedText() ? selEnd_ - selStart_ : 0; }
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
    bool isUndoAvailable() const { return undoState_ > 0; }
    bool isRedoAvailable() const { return undoState_ < int(history_.size()); }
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
    // An undo step, as QLineEdit keeps them, except that a run of like steps
    // over neighbouring characters is one entry with all their characters.
    enum CommandType { Separator, Insert, Remove, Delete, RemoveSelection, DeleteSelection, SetSelection };
    struct Command {
        CommandType type;
        int pos;
        QString text;
        int selStart;
        int selEnd;
    };
    // A laid-out stretch [start, end) of the text; x is where it starts.
    struct Window {
        int start = 0;
        int end = -1;
        qreal x = 0;
        quint64 version = ~quint64(0);
        QTextLayout layout;
    };

    void initStyleOption(QStyleOptionFrame* option) const;
    QRect contentsArea() const;
    QRect adjustedControlRect(const QRect& rect) const;
    int widgetXToCursor(int x, QTextLine::CursorPosition mode = QTextLine::CursorBetweenCharacters) const;
    void hideInactiveSelection();

    // Text model.
    void moveCursor(int position, bool mark);
    void selectWordAtPos(int position);
    void internalInsert(const QString& text);
    void internalDelete(bool wasBackspace);
    void removeSelectedText();
    void internalDeselect();
    void internalUndo(int until = -1);
    void internalRedo();
    void addCommand(CommandType type, int pos, const QString& text, int selStart = -1, int selEnd = -1);
    void separate() { separator_ = true; }
    void finishChange(bool edited = true);
    void emitCursorPositionChanged();
    void selectionHasChanged();
    void replaceText(int pos, int removed, const QString& inserted);
    void processShortcutOverride(QKeyEvent* event);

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
    void setCursorVisible(bool visible);
    void setBlinkingEnabled(bool enabled);
    void updateCursorBlinking();

    QString text_;
    int cursor_ = 0;
    int selStart_ = 0;
    int selEnd_ = 0;
    int lastCursor_ = 0;
    bool textDirty_ = false;
    bool selDirty_ = false;
    bool separator_ = false;
    std::vector<Command> history_;
    int undoState_ = 0;
    quint64 version_ = 0;

    // Horizontal scroll and the text line's top, as the last paint left them.
    int hscroll_ = 0;
    int vscroll_ = 0;
    bool cursorVisible_ = false;
    bool blinkingEnabled_ = false;
    bool blinkOn_ = true;
    QBasicTimer blinkTimer_;
    QPoint mousePressPos_;
    QPoint tripleClickPos_;
    qint64 tripleClickUntil_ = 0;

    mutable Window window_;
    mutable std::unique_ptr<qreal[]> latinAdvances_;
    mutable QHash<char16_t, qreal> otherAdvances_;
    mutable qreal totalWidth_ = 0;
    mutable quint64 totalVersion_ = ~quint64(0);
    // One known x: text before memoIndex_ is memoX_ wide.
    mutable int memoIndex_ = 0;
    mutable qreal memoX_ = 0;
};
