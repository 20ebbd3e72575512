// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
}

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
    QLabel::setText(text);
    adjustToText();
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
        // The look-up inline for a known Latin-1 character: the call alone
        // triples the time a million-digit line takes.
        const LiningGlyph& glyph = character < latin1_.size() && latin1_[character].known ? latin1_[character]
                                                                                             : liningGlyph(character);
        if (glyph.glyph == 0)
            return std::nullopt;
        if (!visit(glyph, x))
            return x;
        x += glyph.advance;
    }
    return x;
}

std::optional<qreal> TLabel::liningWidth(const QString& text) const
{
    return forEachLiningGlyph(text, [](const LiningGlyph&, qreal) { return true; });
}

QSize TLabel::textSize(const QString& text) const
{
    const QFontMetrics metrics(font());
    if (const auto width = liningWidth(text))
        return {int(std::ceil(*width)), metrics.height()};
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    const int width = metrics.boundingRect(QRect(), kTextFlags, measured).width();
    // The advance, not the ink: a blank has no ink but takes its place.
    return {std::max(width, metrics.horizontalAdvance(measured)), metrics.height()};
}

bool TLabel::paintLining(QPainter& painter, const QRect& area) const
{
    const QString line = text();
    // Also looks every character up, so that maxInkBefore_ covers them all.
    if (!liningWidth(line))
        return false;
    // The glyphs whose ink can reach into the area, at the places they have
    // in the whole line.
    const qreal left = area.left();
    const qreal right = area.left() + area.width();
    const qreal baseline = QFontMetricsF(font()).ascent();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    forEachLiningGlyph(line, [&](const LiningGlyph& glyph, qreal x) {
        if (x - maxInkBefore_ >= right)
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
    if (autoSize_ && !loading_)
        resize(textSize(text()));
}

void TLabel::paintEvent(QPaintEvent* event)
{
    // The background is filled by autoFillBackground; only the text is drawn.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    if (paintLining(painter, event->rect()))
        return;
    painter.setFont(font());
    painter.drawText(rect(), kTextFlags, text());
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
