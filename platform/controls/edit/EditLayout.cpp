// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/edit/EditLayout.h"

#include <QFontMetricsF>
#include <QTextOption>

namespace {

// Characters laid out beyond each end of what a window has to cover, so
// that the caret's steps and the paints near it reuse the same window.
constexpr int kContext = 256;

bool IsMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing;
}

// Whether a position lies inside a pair of surrogates or before a mark.
bool SplitsCluster(const QString& text, int position)
{
    const QChar c = text.at(position);
    return c.isLowSurrogate() || (c.unicode() >= 0x300 && IsMark(c));
}

} // namespace

void EditLayout::setFont(const QFont& font)
{
    font_ = font;
    latinAdvances_.reset();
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
    const QString& text = buffer_.text();
    const int n = int(text.size());
    int from = at;
    while (from > 0 && from < n && SplitsCluster(text, from))
        --from;
    int to = at + removed;
    while (to < n && SplitsCluster(text, to))
        ++to;
    const QString after = text.mid(from, at - from) + inserted + text.mid(at + removed, to - at - removed);
    const qreal removedWidth = widthOf(text, from, to);
    const qreal insertedWidth = widthOf(after, 0, int(after.size()));
    if (memoIndex_ > from) {
        if (memoIndex_ >= to) {
            memoIndex_ += int(inserted.size()) - removed;
            memoX_ += insertedWidth - removedWidth;
        } else {
            memoX_ -= widthOf(text, from, memoIndex_);
            memoIndex_ = from;
        }
    }
    const bool totalKnown = totalVersion_ == version_;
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

qreal EditLayout::advance(QChar c) const
{
    if (!latinAdvances_) {
        latinAdvances_.reset(new qreal[256]);
        const QFontMetricsF metrics(font_);
        for (int i = 0; i < 256; ++i)
            latinAdvances_[i] = metrics.horizontalAdvance(ShownChar(QChar(i)));
    }
    if (c.unicode() < 256)
        return latinAdvances_[c.unicode()];
    auto known = otherAdvances_.constFind(c.unicode());
    if (known == otherAdvances_.cend())
        known = otherAdvances_.insert(c.unicode(), QFontMetricsF(font_).horizontalAdvance(ShownChar(c)));
    return *known;
}

qreal EditLayout::widthOf(const QString& text, int from, int to) const
{
    qreal width = 0;
    const QChar* chars = text.constData();
    for (int i = from; i < to; ++i) {
        // A pair of surrogates, or a letter with the marks that follow it,
        // is measured whole: alone a mark would count a width of its own.
        int end = i + 1;
        if (chars[i].isHighSurrogate() && end < to && chars[end].isLowSurrogate())
            ++end;
        while (end < to && chars[end].unicode() >= 0x300 && IsMark(chars[end]))
            ++end;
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
    int i = std::clamp(memoIndex_, 0, n);
    qreal at = textX(i);
    while (i > 0 && at > x)
        at -= advance(text.at(--i));
    while (i < n && at + advance(text.at(i)) <= x)
        at += advance(text.at(i++));
    return i;
}

qreal EditLayout::naturalTextWidth() const
{
    const QString& text = buffer_.text();
    if (text.size() <= kWholeText)
        return windowFor(0, 0).layout.lineAt(0).naturalTextWidth();
    if (totalVersion_ != version_) {
        totalWidth_ = widthOf(text, 0, int(text.size())) + widthOf(preedit_, 0, int(preedit_.size()));
        totalVersion_ = version_;
    }
    return totalWidth_;
}

const EditLayout::Window& EditLayout::windowFor(int from, int to) const
{
    const QString& text = buffer_.text();
    const int n = int(text.size());
    const int caret = buffer_.caret();
    from = std::clamp(from, 0, n);
    to = std::clamp(to, 0, n);
    // Text being composed is laid out at the caret, so a window holds it.
    if (!preedit_.isEmpty()) {
        from = std::min(from, caret);
        to = std::max(to, caret);
    }
    if (window_.version == version_ && window_.start <= from && to <= window_.end)
        return window_;
    int start = 0;
    int end = n;
    if (n > kWholeText) {
        start = std::max(0, from - kContext);
        end = std::min(n, to + kContext);
        // Never split a surrogate pair or a letter from its marks at a
        // window's edge.
        while (start > 0 && SplitsCluster(text, start))
            --start;
        while (end < n && SplitsCluster(text, end))
            ++end;
    }
    window_.start = start;
    window_.end = end;
    window_.x = start == 0 ? 0 : textX(start);
    window_.version = version_;
    window_.layout.clearLayout();
    QString shown = ShownText(text, start, end);
    if (!preedit_.isEmpty())
        shown.insert(caret - start, preedit_);
    window_.layout.setText(shown);
    window_.layout.setFont(font_);
    window_.layout.setCacheEnabled(true);
    QTextOption option = window_.layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    window_.layout.setTextOption(option);
    // The input method's own look for the text being composed (most
    // underline it).
    QList<QTextLayout::FormatRange> composing = preeditFormats_;
    for (QTextLayout::FormatRange& range : composing)
        range.start += caret - start;
    window_.layout.setFormats(composing);
    window_.layout.beginLayout();
    window_.layout.createLine();
    window_.layout.endLayout();
    return window_;
}

qreal EditLayout::cursorToX(int position) const
{
    const Window& w = windowFor(position, position);
    int index = position - w.start;
    if (!preedit_.isEmpty() && position > buffer_.caret())
        index += int(preedit_.size());
    return w.x + w.layout.lineAt(0).cursorToX(index);
}

int EditLayout::xToCursor(qreal x, QTextLine::CursorPosition mode) const
{
    const Window* w = nullptr;
    if (buffer_.size() <= kWholeText) {
        w = &windowFor(0, 0);
    } else {
        const int at = positionAtX(x);
        w = &windowFor(at - 1, at + 1);
    }
    int index = w->layout.lineAt(0).xToCursor(x - w->x, mode);
    // A point on the text being composed is the caret's place.
    const int caret = buffer_.caret() - w->start;
    if (!preedit_.isEmpty() && index > caret)
        index = std::max(caret, index - int(preedit_.size()));
    return w->start + index;
}
