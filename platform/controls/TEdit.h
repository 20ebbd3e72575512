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
// a plain QLineEdit's do (tests/platform/EditTest.cpp, row by row, and
// EditSideBySideTest.cpp, on random scripts, drive both side by side), but
// for choices of its own: Ctrl+Backspace and Ctrl+Delete on a selection take
// only the selection (as GTK's fields and the browsers do), a word erased
// backwards from the start of the text takes nothing (QLineEdit takes the
// character after the caret on Ctrl+Shift+Backspace), a redo leaves the
// caret at the end of what it put back, and the caret shows at once after a
// drop.

#include "platform/controls/edit/EditBuffer.h"
#include "platform/controls/edit/EditLayout.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QPoint>
#include <QString>
#include <QWidget>

class QStyleOptionFrame;
struct EditKey;

class TEdit : public QWidget, private EditBuffer::Watcher {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);
    ~TEdit() override;

    QString text() const { return buffer_.text(); }
    void setText(const QString& text);
    void clear();

    int cursorPosition() const { return buffer_.caret(); }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return buffer_.hasSelection(); }
    QString selectedText() const { return buffer_.selectedText(); }
    // The start of the selection, -1 without one.
    int selectionStart() const { return hasSelectedText() ? buffer_.selectionFrom() : -1; }
    int selectionLength() const { return buffer_.selectionTo() - buffer_.selectionFrom(); }
    void setSelection(int start, int length);
    void selectAll();
    void deselect();

    void insert(const QString& text);
    void del();
    void undo();
    void redo();
    bool isUndoAvailable() const { return buffer_.canUndo(); }
    bool isRedoAvailable() const { return buffer_.canRedo(); }
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void cut();
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);

    // The caret's rectangle in the widget, as QLineEdit::cursorRect().
    QRect cursorRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The x of a character position from the start of the text, and the
    // position nearest to such an x, in the text's own coordinates.
    qreal cursorToX(int position) const { return layout_.cursorToX(position); }
    int xToCursor(qreal x, QTextLine::CursorPosition mode = QTextLine::CursorBetweenCharacters) const
    {
        return layout_.xToCursor(x, mode);
    }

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

    void replacing(int at, int removed, const QString& inserted, EditBuffer::Cause cause) override;

    void initStyleOption(QStyleOptionFrame* option) const;
    QRect contentsArea() const;
    int textOriginX() const;
    int widgetXToCursor(int x) const;
    void hideInactiveSelection();
    void runKey(const EditKey& key);
    void stepHistory(bool back);
    void clearPreedit();

    // Caret.
    void caretShown(bool shown);
    void blinking(bool on);
    void restartBlink();

    EditBuffer buffer_{*this};
    EditLayout layout_{buffer_};
    // An EditNotice is open (the outermost tells of the changes).
    bool noticing_ = false;
    // A key pressed that the field took, whose release shows the caret
    // afresh.
    int keyTaken_ = 0;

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
};
