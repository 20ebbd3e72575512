// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the number field edits, without a widget: its text, the caret and
// the anchor of the selection, the edit history, and the steps over
// characters and words. Every change to the text is a splice, told to a
// watcher before it is made (the field's layout keeps its widths true by
// it, the screen reader hears of it), and kept in the history unless it is
// the history's own step.

#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <vector>

// The text as drawn: control characters and the line and paragraph
// separators show as blanks, as in a plain line edit.
QChar ShownChar(QChar c);
QString ShownText(const QString& text, int from, int to);

class EditBuffer {
public:
    // Why the text changes: an edit, an undo or redo step, or a new text.
    enum class Cause { Edit, History, Reset };
    class Watcher {
    public:
        // The text from `at`, `removed` characters long, is about to become
        // `inserted`; text() is still the text before.
        virtual void replacing(int at, int removed, const QString& inserted, Cause cause) = 0;

    protected:
        ~Watcher() = default;
    };

    explicit EditBuffer(Watcher& watcher)
        : watcher_(watcher)
    {
    }

    const QString& text() const { return text_; }
    int size() const { return int(text_.size()); }
    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    int selectionFrom() const { return std::min(anchor_, caret_); }
    int selectionTo() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }
    QString selectedText() const;
    // Goes up with every change to the text.
    quint64 version() const { return version_; }

    // A new text, the caret at its end, no history.
    void reset(const QString& text);

    // The caret moved (and the anchor with it unless marking). Moving the
    // caret or the anchor by anything but an edit or an undo step ends the
    // undo step being gathered: so does a selection made and dropped again
    // with the caret where it was.
    void place(int caret, bool mark);
    void select(int anchor, int caret);

    // Typing: `text` in place of the selection, or at the caret.
    void insert(const QString& text);
    // `text` at the caret, whatever is selected (an input method's commit).
    void type(const QString& text);
    // The selection removed, as an undo step of its own; false without one.
    bool eraseSelection();
    // Backspace and Delete: the selection, else a character back or forward.
    void erase(bool backwards);
    // Ctrl+Backspace and Ctrl+Delete: the selection, else back or forward to
    // a word's start.
    void eraseWord(bool backwards);
    // The stretch [from, to) taken away, as an input method asks.
    void remove(int from, int to);
    // Whatever edit comes next starts an undo step of its own.
    void closeEntry() { gathering_ = false; }

    bool canUndo() const { return applied_ > 0; }
    bool canRedo() const { return applied_ < history_.size(); }
    // One undo (back) or redo step; false when there is none. An edit after
    // it goes on with the step now last applied, as it would have gone on
    // before that step was ended; a step redone with more to redo after it
    // is ended.
    bool stepHistory(bool back);

    // The caret's next and previous places from `position`, over a
    // character (a pair of surrogates, a letter and its marks) or a word.
    int nextPosition(int position, QTextLayout::CursorMode mode) const;
    int previousPosition(int position, QTextLayout::CursorMode mode) const;
    // The word under `position`, without the blanks after it.
    void selectWordAt(int position);

private:
    // One entry of the history is what one undo takes back: the splices it
    // made, in order, and where the caret and the anchor stood before it and
    // the caret after it. Typing, erasing backwards and erasing forwards
    // each gather a run into one entry, and so does a run that follows the
    // removal of a selection; anything else ends the entry, and an entry
    // ended stays ended through undoing and redoing it.
    enum class Gather { Typing, Backwards, Forwards, AfterSelection };
    struct Splice {
        int at;
        QString removed;
        QString inserted;
    };
    struct Entry {
        std::vector<Splice> splices;
        int caretBefore;
        int anchorBefore;
        int caretAfter;
        Gather gather;
        bool ended = false;
    };

    void splice(int at, int removed, const QString& inserted, Gather gather);
    void replace(int at, int removed, const QString& inserted, Cause cause);
    int stepWithin(int from, int to, int position, QTextLayout::CursorMode mode, bool forward) const;

    Watcher& watcher_;
    QString text_;
    int caret_ = 0;
    int anchor_ = 0;
    std::vector<Entry> history_;
    size_t applied_ = 0;
    // False once something has ended the step being gathered: the next edit
    // ends the last applied entry and opens one of its own.
    bool gathering_ = false;
    quint64 version_ = 0;
};
