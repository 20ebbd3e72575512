// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/edit/EditBuffer.h"

#include <QTextOption>

namespace {

// Up to this many characters a step looks at the whole text.
constexpr int kWholeText = 4096;

bool IsAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

} // namespace

QChar ShownChar(QChar c)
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
        c = ShownChar(c);
    return shown;
}

QString EditBuffer::selectedText() const
{
    return hasSelection() ? text_.mid(selectionFrom(), selectionTo() - selectionFrom()) : QString();
}

void EditBuffer::reset(const QString& text)
{
    if (text != text_)
        replace(0, size(), text, Cause::Reset);
    history_.clear();
    applied_ = 0;
    gathering_ = false;
    caret_ = anchor_ = size();
}

void EditBuffer::place(int caret, bool mark)
{
    select(mark ? anchor_ : caret, caret);
}

void EditBuffer::select(int anchor, int caret)
{
    if (caret != caret_ || anchor != anchor_)
        closeEntry();
    anchor_ = anchor;
    caret_ = caret;
}

void EditBuffer::insert(const QString& text)
{
    eraseSelection();
    type(text);
}

void EditBuffer::type(const QString& text)
{
    if (!text.isEmpty())
        splice(caret_, 0, text, Gather::Typing);
}

bool EditBuffer::eraseSelection()
{
    if (!hasSelection())
        return false;
    // A selection's removal starts an undo step of its own.
    closeEntry();
    splice(selectionFrom(), selectionTo() - selectionFrom(), QString(), Gather::AfterSelection);
    return true;
}

void EditBuffer::erase(bool backwards)
{
    if (eraseSelection())
        return;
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
        if (caret_ >= size())
            return;
        const int to = nextPosition(caret_, QTextLayout::SkipCharacters);
        splice(caret_, to - caret_, QString(), Gather::Forwards);
    }
}

void EditBuffer::eraseWord(bool backwards)
{
    // With a selection only the selection goes, as GTK's fields and the
    // browsers do; at an end of the text there is no word to take.
    if (!hasSelection()) {
        const int to =
            backwards ? previousPosition(caret_, QTextLayout::SkipWords) : nextPosition(caret_, QTextLayout::SkipWords);
        if (to == caret_)
            return;
        place(to, true);
    }
    eraseSelection();
}

void EditBuffer::remove(int from, int to)
{
    closeEntry();
    place(from, false);
    splice(from, to - from, QString(), Gather::AfterSelection);
}

void EditBuffer::splice(int at, int removed, const QString& inserted, Gather gather)
{
    const QString removedText = text_.mid(at, removed);
    const int caretBefore = caret_;
    const int anchorBefore = anchor_;
    replace(at, removed, inserted, Cause::Edit);
    caret_ = anchor_ = gather == Gather::Backwards || gather == Gather::Forwards || inserted.isEmpty()
        ? at
        : at + int(inserted.size());

    // Whatever was undone and not redone is given up by a new edit.
    history_.resize(applied_);
    if (!gathering_ && !history_.empty())
        history_.back().ended = true;
    Entry* last = !history_.empty() && !history_.back().ended ? &history_.back() : nullptr;
    // A selection's removal opens an entry; the run of one kind that follows
    // it joins it, as do more of a run already going.
    const bool joins = last &&
        ((last->gather == Gather::AfterSelection && gather != Gather::AfterSelection) ||
         (last->gather == gather && gather != Gather::AfterSelection));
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

void EditBuffer::replace(int at, int removed, const QString& inserted, Cause cause)
{
    watcher_.replacing(at, removed, inserted, cause);
    if (removed == size())
        text_ = inserted; // shares the caller's text
    else
        text_.replace(at, removed, inserted);
    ++version_;
}

bool EditBuffer::stepHistory(bool back)
{
    if (back ? !canUndo() : !canRedo())
        return false;
    const Entry& entry = history_[back ? applied_ - 1 : applied_];
    if (back) {
        for (auto s = entry.splices.rbegin(); s != entry.splices.rend(); ++s)
            replace(s->at, int(s->inserted.size()), s->removed, Cause::History);
        caret_ = entry.caretBefore;
        anchor_ = entry.anchorBefore;
        --applied_;
    } else {
        for (const Splice& s : entry.splices)
            replace(s.at, int(s.removed.size()), s.inserted, Cause::History);
        // The caret where the step left it, which is always inside the text.
        caret_ = anchor_ = std::min(entry.caretAfter, size());
        ++applied_;
        if (applied_ < history_.size())
            closeEntry();
    }
    return true;
}

void EditBuffer::selectWordAt(int position)
{
    const int n = size();
    const int from = previousPosition(std::min(position + 1, n), QTextLayout::SkipWords);
    int to = nextPosition(from, QTextLayout::SkipWords);
    while (to > position && to > from && text_.at(to - 1).isSpace())
        --to;
    place(from, false);
    place(to, true);
}

int EditBuffer::stepWithin(int from, int to, int position, QTextLayout::CursorMode mode, bool forward) const
{
    // Only the characters' attributes are needed, not a laid-out line: a
    // step over a long word (a number is one) costs no shaping.
    const int n = size();
    int start = std::clamp(from, 0, n);
    int end = std::clamp(to, 0, n);
    if (n <= kWholeText) {
        start = 0;
        end = n;
    }
    if (start > 0 && start < n && text_.at(start).isLowSurrogate())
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

int EditBuffer::nextPosition(int position, QTextLayout::CursorMode mode) const
{
    // A word step goes over a run of letters and digits whole (no word
    // boundary lies between two of them), so the attributes are looked at
    // from the run's last character on: a number of a million digits is one
    // word.
    if (mode == QTextLayout::SkipWords) {
        int last = position;
        while (last + 1 < size() && IsAsciiLetterOrDigit(text_.at(last)) && IsAsciiLetterOrDigit(text_.at(last + 1)))
            ++last;
        position = last;
    }
    for (int reach = 64;; reach *= 4) {
        const int next = stepWithin(position - 32, position + reach, position, mode, true);
        if (next >= 0)
            return next;
    }
}

int EditBuffer::previousPosition(int position, QTextLayout::CursorMode mode) const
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
