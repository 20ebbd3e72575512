// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/edit/EditLayout.h"

#include <QFontMetricsF>
#include <QTextOption>

namespace {

// Characters laid out beyond each end of what a span has to cover, so
// that the caret's steps and the paints near it reuse the same span.
constexpr int kContext = 256;

// Qt shapes a long line in pieces of this many characters from its start: a
// run of a joining character cut by a piece's edge is drawn as two runs.
constexpr int kShapedPiece = 4096;

bool IsMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing;
}

} // namespace

bool EditLayout::splitsCluster(const QString& text, int position) const
{
    // Inside a pair of surrogates, before a mark, or inside a run of a
    // character the face draws otherwise when repeated.
    const QChar c = text.at(position);
    return c.isLowSurrogate() || (c.unicode() >= 0x300 && IsMark(c)) ||
        (position % kShapedPiece != 0 && position > 0 && text.at(position - 1) == c && joins(c));
}

bool EditLayout::cutAt(const QString& text, int position) const
{
    return position > 0 && position < text.size() && text.at(position - 1) == text.at(position) &&
        joins(text.at(position));
}

void EditLayout::setFont(const QFont& font)
{
    font_ = font;
    latinAdvances_.reset();
    latinJoins_.reset();
    otherAdvances_.clear();
    memoIndex_ = 0;
    memoX_ = 0;
    changed();
}

void EditLayout::changed()
{
    ++version_;
}

void EditLayout::replacing(int at, int removed, const QString& inserted)
{
    // The stretch measured reaches to whole clusters on either side: a mark
    // typed after a letter changes the letter's width with its own.
    // A run of a character the face draws otherwise when repeated (three
    // dots as an ellipsis's width) is measured whole, and a character added
    // at either end of it may change its width.
    const QString& text = buffer_.text();
    const int n = int(text.size());
    int from = at;
    while (from > 0 && ((from < n && splitsCluster(text, from)) || joins(text.at(from - 1))))
        --from;
    int to = at + removed;
    while (to < n && (splitsCluster(text, to) || joins(text.at(to))))
        ++to;
    const QString after = text.mid(from, at - from) + inserted + text.mid(at + removed, to - at - removed);
    const qreal removedWidth = widthOf(text, from, to);
    const qreal insertedWidth = widthOf(after, 0, int(after.size()), from);
    // The text after the change moves against the pieces' edges: where a run
    // lies across an edge before or after the move, the widths beyond are
    // measured afresh.
    const int moved = int(inserted.size()) - removed;
    bool recut = false;
    if (moved % kShapedPiece != 0) {
        for (int edge = (to / kShapedPiece + 1) * kShapedPiece; !recut && edge < n; edge += kShapedPiece)
            recut = cutAt(text, edge);
        const int movedTo = to + moved;
        for (int edge = (movedTo / kShapedPiece + 1) * kShapedPiece; !recut && edge - moved < n; edge += kShapedPiece)
            recut = cutAt(text, edge - moved);
    }
    if (recut && memoIndex_ > from) {
        memoIndex_ = 0;
        memoX_ = 0;
    }
    if (memoIndex_ > from) {
        if (memoIndex_ >= to) {
            memoIndex_ += int(inserted.size()) - removed;
            memoX_ += insertedWidth - removedWidth;
        } else {
            memoX_ -= widthOf(text, from, memoIndex_);
            memoIndex_ = from;
        }
    }
    const bool totalKnown = totalVersion_ == version_ && !recut;
    if (totalKnown)
        totalWidth_ += insertedWidth - removedWidth;
    changed();
    if (totalKnown)
        totalVersion_ = version_;
    if (text.size() - removed + inserted.size() == 0) {
        memoIndex_ = 0;
        memoX_ = 0;
    }
}

bool EditLayout::setPreedit(const QString& text, int caret, const QList<QTextLayout::FormatRange>& formats)
{
    preeditCaret_ = caret;
    if (text == preedit_ && formats == preeditFormats_)
        return false;
    preedit_ = text;
    preeditFormats_ = formats;
    changed();
    return true;
}

void EditLayout::measureLatin() const
{
    latinAdvances_.reset(new qreal[256]);
    latinJoins_.reset(new bool[256]);
    const QFontMetricsF metrics(font_);
    for (int i = 0; i < 256; ++i) {
        const QChar shown = ShownChar(QChar(i));
        latinAdvances_[i] = metrics.horizontalAdvance(shown);
        latinJoins_[i] = metrics.horizontalAdvance(QString(3, shown)) != 3 * latinAdvances_[i];
    }
}

bool EditLayout::joins(QChar c) const
{
    if (!latinJoins_)
        measureLatin();
    return c.unicode() < 256 && latinJoins_[c.unicode()];
}

qreal EditLayout::advance(QChar c) const
{
    if (!latinAdvances_)
        measureLatin();
    if (c.unicode() < 256)
        return latinAdvances_[c.unicode()];
    auto known = otherAdvances_.constFind(c.unicode());
    if (known == otherAdvances_.cend())
        known = otherAdvances_.insert(c.unicode(), QFontMetricsF(font_).horizontalAdvance(ShownChar(c)));
    return *known;
}

qreal EditLayout::widthOf(const QString& text, int from, int to, int origin) const
{
    qreal width = 0;
    const QChar* chars = text.constData();
    if (!latinAdvances_)
        measureLatin();
    const qreal* latin = latinAdvances_.get();
    const bool* latinJoins = latinJoins_.get();
    for (int i = from; i < to; ++i) {
        // Most characters of a long number stand alone: a Latin-1 character
        // that joins no run and takes no mark is its own width.
        const char16_t c = chars[i].unicode();
        if (c < 256 && !latinJoins[c] && (i + 1 == to || chars[i + 1].unicode() < 0x300)) {
            width += latin[c];
            continue;
        }
        // A pair of surrogates, or a letter with the marks that follow it,
        // is measured whole: alone a mark would count a width of its own.
        int end = i + 1;
        if (chars[i].isHighSurrogate() && end < to && chars[end].isLowSurrogate())
            ++end;
        while (end < to && chars[end].unicode() >= 0x300 && IsMark(chars[end]))
            ++end;
        if (end == i + 1 && joins(chars[i])) {
            const int edge = ((origin + i) / kShapedPiece + 1) * kShapedPiece - origin;
            while (end < to && end < edge && chars[end] == chars[i])
                ++end;
        }
        if (end == i + 1)
            width += advance(chars[i]);
        else
            width += QFontMetricsF(font_).horizontalAdvance(ShownText(text, i, end));
        i = end - 1;
    }
    return width;
}

qreal EditLayout::textX(int position) const
{
    const QString& text = buffer_.text();
    position = std::clamp(position, 0, int(text.size()));
    if (position >= memoIndex_)
        memoX_ += widthOf(text, memoIndex_, position);
    else if (position < memoIndex_ / 2)
        memoX_ = widthOf(text, 0, position);
    else
        memoX_ -= widthOf(text, position, memoIndex_);
    memoIndex_ = position;
    return memoX_;
}

int EditLayout::positionAtX(qreal x) const
{
    // Walking from the known x, which is near the caret: where the eye and
    // the pointer are.
    const QString& text = buffer_.text();
    const int n = int(text.size());
    // A step is a cluster, as the widths are added up.
    int i = std::clamp(memoIndex_, 0, n);
    qreal at = textX(i);
    while (i > 0 && at > x) {
        int from = i - 1;
        while (from > 0 && splitsCluster(text, from))
            --from;
        at -= widthOf(text, from, i);
        i = from;
    }
    while (i < n) {
        int to = i + 1;
        while (to < n && splitsCluster(text, to))
            ++to;
        const qreal width = widthOf(text, i, to);
        if (at + width > x)
            break;
        at += width;
        i = to;
    }
    return i;
}

qreal EditLayout::naturalTextWidth() const
{
    const QString& text = buffer_.text();
    if (text.size() <= kWholeText)
        return spanFor(0, 0).layout.lineAt(0).naturalTextWidth();
    if (totalVersion_ != version_) {
        totalWidth_ = widthOf(text, 0, int(text.size())) + widthOf(preedit_, 0, int(preedit_.size()));
        totalVersion_ = version_;
    }
    return totalWidth_;
}

const EditLayout::Span& EditLayout::spanFor(int from, int to) const
{
    const QString& text = buffer_.text();
    const int n = int(text.size());
    const int caret = buffer_.caret();
    from = std::clamp(from, 0, n);
    to = std::clamp(to, 0, n);
    // Text being composed is laid out at the caret, so a span holds it.
    if (!preedit_.isEmpty()) {
        from = std::min(from, caret);
        to = std::max(to, caret);
    }
    if (laidOut_.version == version_ && laidOut_.start <= from && to <= laidOut_.end)
        return laidOut_;
    int start = 0;
    int end = n;
    if (n > kWholeText) {
        start = std::max(0, from - kContext);
        end = std::min(n, to + kContext);
        // Never split a surrogate pair or a letter from its marks at a
        // span's edge.
        while (start > 0 && splitsCluster(text, start))
            --start;
        while (end < n && splitsCluster(text, end))
            ++end;
        // A span cut into pieces where the whole line is, when a run lies
        // across a piece's edge in it.
        for (int edge = (start / kShapedPiece + 1) * kShapedPiece; edge < end; edge += kShapedPiece) {
            if (cutAt(text, edge)) {
                start = start / kShapedPiece * kShapedPiece;
                break;
            }
        }
    }
    laidOut_.start = start;
    laidOut_.end = end;
    laidOut_.x = start == 0 ? 0 : textX(start);
    laidOut_.version = version_;
    laidOut_.layout.clearLayout();
    QString shown = ShownText(text, start, end);
    if (!preedit_.isEmpty())
        shown.insert(caret - start, preedit_);
    laidOut_.layout.setText(shown);
    laidOut_.layout.setFont(font_);
    laidOut_.layout.setCacheEnabled(true);
    QTextOption option = laidOut_.layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    laidOut_.layout.setTextOption(option);
    // The input method's own look for the text being composed (most
    // underline it).
    QList<QTextLayout::FormatRange> composing = preeditFormats_;
    for (QTextLayout::FormatRange& range : composing)
        range.start += caret - start;
    laidOut_.layout.setFormats(composing);
    laidOut_.layout.beginLayout();
    laidOut_.layout.createLine();
    laidOut_.layout.endLayout();
    return laidOut_;
}

qreal EditLayout::cursorToX(int position) const
{
    const Span& w = spanFor(position, position);
    int index = position - w.start;
    if (!preedit_.isEmpty() && position > buffer_.caret())
        index += int(preedit_.size());
    return w.x + w.layout.lineAt(0).cursorToX(index);
}

int EditLayout::xToCursor(qreal x, QTextLine::CursorPosition mode) const
{
    const Span* w = nullptr;
    if (buffer_.size() <= kWholeText) {
        w = &spanFor(0, 0);
    } else {
        const int at = positionAtX(x);
        w = &spanFor(at - 1, at + 1);
    }
    int index = w->layout.lineAt(0).xToCursor(x - w->x, mode);
    // A point on the text being composed is the caret's place.
    const int caret = buffer_.caret() - w->start;
    if (!preedit_.isEmpty() && index > caret)
        index = std::max(caret, index - int(preedit_.size()));
    return w->start + index;
}
