// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TLabel.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
constexpr QChar kEllipsis(0x2026);

// The longest beginning of line, of at most upTo characters, that Qt draws
// no wider than x; found by halving, the width of a beginning growing with
// its length.
qsizetype BeginningWithin(const QFontMetricsF& metrics, const QString& line, qsizetype upTo, qreal x)
{
    qsizetype fits = 0, tooLong = upTo + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (metrics.horizontalAdvance(line.left(middle)) <= x)
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}
} // namespace

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void TLabel::setText(const QString& text)
{
    if (text == QLabel::text())
        return;
    anchor_ = cursor_ = 0;
    selecting_ = false;
    ownLiningWidth_.reset();
    tip_.clear();
    // QLabel makes a text control of its own, holding the text as a document,
    // for any label that can take the focus; seen without one here, it makes
    // none (and drops the last one).
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    QLabel::setText(text);
    setFocusPolicy(policy);
    adjustToText();
    // Only on a change: setting the same pointer again costs every Esegui as
    // much as a seventh of its work.
    const bool beam = !text.isEmpty();
    if (selectable_ && beam != testAttribute(Qt::WA_SetCursor)) {
        if (beam)
            setCursor(Qt::IBeamCursor);
        else
            unsetCursor();
    }
}

void TLabel::setSelectable(bool on)
{
    selectable_ = on;
    // Clicked into, as text is, but never reached by Tab.
    setFocusPolicy(on ? Qt::ClickFocus : Qt::NoFocus);
    if (on && !text().isEmpty())
        setCursor(Qt::IBeamCursor);
    else
        unsetCursor();
    if (!on)
        clearSelection();
}

void TLabel::setAutoSize(bool on)
{
    autoSize_ = on;
    adjustToText();
}

void TLabel::setLiningFigures(bool on)
{
    liningFigures_ = on;
    updateLining();
    adjustToText();
    update();
}

void TLabel::updateLining()
{
    // Read when a text first needs it: a label that starts empty, as the
    // result does, costs the start-up no font file table.
    liningRead_ = false;
    rawFont_ = QRawFont();
    lining_ = LiningFigures();
    latin1_.fill(LiningGlyph());
    others_.clear();
    maxInkBefore_ = 0;
    ownLiningWidth_.reset();
    tip_.clear();
}

void TLabel::readLining() const
{
    if (liningRead_)
        return;
    liningRead_ = true;
    if (liningFigures_) {
        rawFont_ = QRawFont::fromFont(font());
        lining_ = LiningFigures(rawFont_);
    }
}

TLabel::LiningGlyph TLabel::makeLiningGlyph(char32_t character) const
{
    LiningGlyph made;
    made.known = true;
    if (character == U'\t') // Qt's drawing expands tabs; glyph 0 leaves the line to it
        return made;
    // Glyph indexes are looked up one character at a time, without shaping,
    // so a character has the same glyph wherever it stands.
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(QString::fromUcs4(&character, 1));
    if (glyphs.size() != 1)
        return made;
    made.glyph = lining_.substitute(glyphs.first());
    if (made.glyph == 0) // a character the face lacks: let Qt find a fallback
        return made;
    // Advances without kerning: the results are digits, capitals and "-",
    // which the face spaces evenly.
    made.advance = rawFont_.advancesForGlyphIndexes(QList<quint32>{made.glyph}).value(0).x();
    // Antialiasing may touch the pixel next to the outline.
    constexpr qreal kSmear = 2;
    const QRectF ink = rawFont_.boundingRect(made.glyph);
    made.inkBefore = std::max<qreal>(0, -ink.left()) + kSmear;
    made.inkAfter = std::max<qreal>(0, ink.right() - made.advance) + kSmear;
    maxInkBefore_ = std::max(maxInkBefore_, made.inkBefore);
    return made;
}

const TLabel::LiningGlyph& TLabel::liningGlyph(char32_t character) const
{
    if (character < latin1_.size()) {
        LiningGlyph& entry = latin1_[character];
        if (!entry.known)
            entry = makeLiningGlyph(character);
        return entry;
    }
    auto it = others_.find(character);
    if (it == others_.end())
        it = others_.insert(character, makeLiningGlyph(character));
    return *it;
}

template <typename Visit>
std::optional<qreal> TLabel::forEachLiningGlyph(const QString& text, Visit visit) const
{
    if (!liningFigures_ || text.isEmpty())
        return std::nullopt;
    readLining();
    if (lining_.isEmpty())
        return std::nullopt;
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    qreal x = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // Characters as the font reads a string: a surrogate pair is one
        // character, a lone surrogate stands for U+FFFD.
        char32_t character = units[i].unicode();
        if (QChar::isHighSurrogate(character) && i + 1 < size && units[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(units[i], units[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(character)) {
            character = QChar::ReplacementCharacter;
        }
        // A known Latin-1 character is looked up inline: a line of a million
        // digits passes here a million times at every paint, and a call for
        // each would cost twice the rest of the loop.
        const LiningGlyph& glyph =
            character < latin1_.size() && latin1_[character].known ? latin1_[character] : liningGlyph(character);
        if (glyph.glyph == 0)
            return std::nullopt;
        if (!visit(glyph, x, character > 0xffff ? i - 1 : i))
            return x;
        x += glyph.advance;
    }
    return x;
}

std::optional<qreal> TLabel::liningWidth(const QString& text) const
{
    return forEachLiningGlyph(text, [](const LiningGlyph&, qreal, qsizetype) { return true; });
}

std::optional<qreal> TLabel::ownLiningWidth() const
{
    if (!ownLiningWidth_)
        ownLiningWidth_ = liningWidth(text());
    return *ownLiningWidth_;
}

QSize TLabel::textSize(const QString& text) const
{
    return sizeOf(text, liningWidth(text));
}

QSize TLabel::sizeOf(const QString& text, std::optional<qreal> liningWidth) const
{
    const QFontMetrics metrics(font());
    if (liningWidth)
        return {int(std::ceil(*liningWidth)), metrics.height()};
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    const int width = metrics.boundingRect(QRect(), kTextFlags, measured).width();
    // The advance, not the ink: a blank has no ink but takes its place.
    return {std::max(width, metrics.horizontalAdvance(measured)), metrics.height()};
}

bool TLabel::paintLining(QPainter& painter, const QRect& area) const
{
    const QString line = text();
    // Also looks every character up, so that maxInkBefore_ covers them all.
    if (!ownLiningWidth())
        return false;
    // The glyphs whose ink can reach into the area, at the places they have
    // in the whole line.
    const qreal left = area.left();
    const qreal right = area.left() + area.width();
    const qreal baseline = QFontMetricsF(font()).ascent();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    const qsizetype end = shownLength();
    forEachLiningGlyph(line, [&](const LiningGlyph& glyph, qreal x, qsizetype index) {
        if (x - maxInkBefore_ >= right || index >= end)
            return false;
        if (x + glyph.advance + glyph.inkAfter > left && x - glyph.inkBefore < right) {
            glyphs.append(glyph.glyph);
            positions.append(QPointF(x, baseline));
        }
        return true;
    });
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(rawFont_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    return true;
}

void TLabel::adjustToText()
{
    elided_ = false;
    if (!autoSize_ || loading_)
        return;
    QSize size = sizeOf(text(), ownLiningWidth());
    const int room = parentWidget() ? std::max(0, parentWidget()->width() - x()) : INT_MAX;
    if (size.width() > room) {
        size.setWidth(room);
        elide(room);
    }
    resize(size);
}

void TLabel::elide(int room)
{
    elided_ = true;
    const QString line = text();
    // The ellipsis follows the last whole character that leaves room for it.
    const qreal limit = room - QFontMetricsF(font()).horizontalAdvance(kEllipsis);
    shownEnd_ = 0;
    ellipsisX_ = 0;
    if (ownLiningWidth()) {
        forEachLiningGlyph(line, [&](const LiningGlyph& glyph, qreal x, qsizetype index) {
            shownEnd_ = index;
            ellipsisX_ = x;
            return x + glyph.advance <= limit;
        });
        return;
    }
    // Qt's own drawing: the longest beginning that fits. No character is
    // narrower than a pixel, so a beginning of more than room characters is
    // too long, and so is the whole line.
    const QFontMetricsF metrics(font());
    qsizetype fits = BeginningWithin(metrics, line, std::min<qsizetype>(line.size() - 1, room), limit);
    if (fits > 0 && line[fits - 1].isHighSurrogate())
        --fits;
    shownEnd_ = fits;
    ellipsisX_ = metrics.horizontalAdvance(line.left(fits));
}

void TLabel::paintLine(QPainter& painter, const QRect& area, const QColor& colour) const
{
    painter.setPen(colour);
    const bool lining = paintLining(painter, area);
    painter.setFont(font());
    if (!lining)
        painter.drawText(rect(), kTextFlags, elided_ ? text().left(shownEnd_) : text());
    if (elided_)
        painter.drawText(QPointF(ellipsisX_, QFontMetricsF(font()).ascent()), QString(kEllipsis));
}

void TLabel::paintEvent(QPaintEvent* event)
{
    // The background is filled by autoFillBackground; only the text is drawn.
    QPainter painter(this);
    paintLine(painter, event->rect(), palette().color(QPalette::WindowText));
    if (!hasSelection())
        return;
    const QRect selected = selectionRect() & event->rect();
    if (selected.isEmpty())
        return;
    painter.fillRect(selected, palette().color(QPalette::Highlight));
    painter.setClipRect(selected);
    paintLine(painter, selected, palette().color(QPalette::HighlightedText));
}

qreal TLabel::boundaryX(qsizetype index) const
{
    const QString line = text();
    if (elided_ && index > shownEnd_)
        return ellipsisX_ + QFontMetricsF(font()).horizontalAdvance(kEllipsis);
    if (ownLiningWidth()) {
        qreal found = 0;
        const auto end = forEachLiningGlyph(line, [&](const LiningGlyph&, qreal x, qsizetype at) {
            found = x;
            return at < index;
        });
        return index >= line.size() ? end.value_or(0) : found;
    }
    return QFontMetricsF(font()).horizontalAdvance(line.left(index));
}

qsizetype TLabel::boundaryAt(qreal x) const
{
    const QString line = text();
    if (elided_ && x >= ellipsisX_)
        return line.size();
    const qsizetype end = shownLength();
    if (ownLiningWidth()) {
        qsizetype found = end;
        forEachLiningGlyph(line, [&](const LiningGlyph& glyph, qreal start, qsizetype index) {
            if (index >= end)
                return false;
            if (x < start + glyph.advance / 2) {
                found = index;
                return false;
            }
            return true;
        });
        return found;
    }
    // The last boundary up to x and the next one, whichever is nearer.
    const QFontMetricsF metrics(font());
    const qsizetype before = BeginningWithin(metrics, line, end, x);
    const qsizetype after = std::min(before + 1, end);
    const qreal left = metrics.horizontalAdvance(line.left(before));
    const qreal right = metrics.horizontalAdvance(line.left(after));
    qsizetype nearest = x - left <= right - x ? before : after;
    if (nearest > 0 && nearest < line.size() && line[nearest].isLowSurrogate())
        --nearest;
    return nearest;
}

QRect TLabel::selectionRect() const
{
    const qreal left = boundaryX(selectionStart());
    const qreal right = boundaryX(selectionStart() + selectionLength());
    return QRect(QPoint(int(std::floor(left)), 0), QPoint(int(std::ceil(right)) - 1, height() - 1));
}

QString TLabel::selectedText() const
{
    return text().mid(selectionStart(), selectionLength());
}

void TLabel::setSelection(qsizetype start, qsizetype length)
{
    start = std::clamp<qsizetype>(start, 0, text().size());
    length = std::clamp<qsizetype>(length, 0, text().size() - start);
    if (start == selectionStart() && length == selectionLength())
        return;
    anchor_ = start;
    cursor_ = start + length;
    update();
}

void TLabel::setCursorAt(qsizetype index)
{
    if (index == cursor_)
        return;
    cursor_ = index;
    update();
}

void TLabel::offerSelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    // The middle button pastes elsewhere; here it does nothing, and does not
    // reach the form as a click beside the selection.
    if (selectable_ && event->button() == Qt::MiddleButton)
        return;
    if (!selectable_ || event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    anchor_ = boundaryAt(event->position().x());
    cursor_ = anchor_;
    selecting_ = true;
    update();
}

void TLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    setCursorAt(boundaryAt(event->position().x()));
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!selecting_ || event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    selecting_ = false;
    setCursorAt(boundaryAt(event->position().x()));
    offerSelection();
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!selectable_ || event->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    // A number is one word, its sign included: all of it.
    selecting_ = false;
    setSelection(0, text().size());
    offerSelection();
}

void TLabel::keyPressEvent(QKeyEvent* event)
{
    if (selectable_ && event->matches(QKeySequence::Copy)) {
        if (hasSelection())
            QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
        return;
    }
    if (selectable_ && event->matches(QKeySequence::SelectAll)) {
        setSelection(0, text().size());
        offerSelection();
        return;
    }
    QFrame::keyPressEvent(event);
}

// QLabel's own handlers of these events are passed over (see TLabel.h): each
// would make it lay the whole text out.
void TLabel::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
}

void TLabel::contextMenuEvent(QContextMenuEvent* event)
{
    // Left to the form, whose pop-up menu serves the label too.
    QFrame::contextMenuEvent(event);
}

void TLabel::focusOutEvent(QFocusEvent* event)
{
    // Tabbing away leaves the selection behind; a menu, another window or a
    // right click (which keeps the focus here) do not.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        clearSelection();
    QFrame::focusOutEvent(event);
}

QString TLabel::wholeTextTip() const
{
    if (!elided_)
        return QString();
    if (tip_.isEmpty()) {
        const QScreen* screen = this->screen();
        const QSize area = screen ? screen->availableGeometry().size() : QSize(640, 480);
        // The tooltip's frame and margins around the text.
        constexpr int kTipMargins = 24;
        tip_ = WholeTextTip(text(), digitCountWords_, QFontMetrics(QToolTip::font()),
                            area - QSize(kTipMargins, kTipMargins));
    }
    return tip_;
}

void TLabel::setDigitCountWords(DigitCountWords words)
{
    digitCountWords_ = std::move(words);
    tip_.clear();
}

QString TLabel::WholeTextTip(const QString& text, const DigitCountWords& words, const QFontMetrics& metrics, QSize room)
{
    // The whole text up to about ten thousand characters, or else this many
    // at either end.
    constexpr qsizetype kWholeUpTo = 10'000;
    constexpr qsizetype kEnds = 400;

    const qsizetype digits = text.size() - (text.startsWith(u'-') ? 1 : 0);
    const QString count = words ? words(digits) : QString::number(digits);

    // Lines of as many characters as the widest of them allows, a round ten
    // where the room takes more than twenty.
    const auto widest = [&metrics](QStringView part) {
        std::array<bool, 256> seen{};
        int width = 1;
        for (const QChar c : part) {
            if (c.unicode() < seen.size()) {
                if (seen[c.unicode()])
                    continue;
                seen[c.unicode()] = true;
            }
            width = std::max(width, metrics.horizontalAdvance(c));
        }
        return width;
    };
    const bool whole = text.size() <= kWholeUpTo;
    // What the tip can show of a longer text: its ends, this long at most.
    const qsizetype scanned = whole ? text.size() : std::min<qsizetype>(text.size() / 2, 4 * kEnds);
    const int width = std::max(widest(QStringView(text).left(scanned)), widest(QStringView(text).right(scanned)));
    qsizetype perLine = std::max(1, room.width() / width);
    if (perLine > 20)
        perLine -= perLine % 10;
    const qsizetype lines = std::max(3, room.height() / std::max(1, metrics.lineSpacing()));

    const auto broken = [perLine](QStringView part) {
        QString out;
        out.reserve(part.size() + part.size() / perLine + 1);
        for (qsizetype at = 0; at < part.size(); at += perLine) {
            if (at > 0)
                out += u'\n';
            out += part.mid(at, perLine);
        }
        return out;
    };
    if (whole && (text.size() + perLine - 1) / perLine + 1 <= lines)
        return broken(text) + u'\n' + count;
    // As many whole lines at either end as make the few hundred characters,
    // and no more than the room holds.
    const qsizetype endLines =
        std::clamp<qsizetype>((kEnds + perLine - 1) / perLine, 1, std::max<qsizetype>(1, (lines - 1) / 2));
    const qsizetype ends = std::min({endLines * perLine, scanned, text.size() / 2});
    return broken(QStringView(text).left(ends)) + QStringLiteral("\n\u2026 ") + count + QStringLiteral(" \u2026\n") +
        broken(QStringView(text).right(ends));
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        if (liningFigures_)
            updateLining();
        adjustToText();
    }
}
