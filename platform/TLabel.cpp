#include "platform/TLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>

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
    rawFont_ = liningFigures_ ? QRawFont::fromFont(font()) : QRawFont();
    lining_ = LiningFigures(rawFont_);
}

std::optional<TLabel::GlyphLine> TLabel::liningLine(const QString& text) const
{
    if (lining_.isEmpty() || text.isEmpty() || text.contains(u'\t'))
        return std::nullopt;
    GlyphLine line;
    line.glyphs = lining_.substitute(rawFont_.glyphIndexesForString(text));
    if (line.glyphs.contains(0u)) // a character the face lacks: let Qt find a fallback
        return std::nullopt;
    // Advances without kerning: the results are digits, capitals and "-",
    // which the face spaces evenly.
    const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(line.glyphs);
    const qreal baseline = QFontMetricsF(font()).ascent();
    for (const QPointF& advance : advances) {
        line.positions.append(QPointF(line.width, baseline));
        line.width += advance.x();
    }
    return line;
}

QSize TLabel::textSize(const QString& text) const
{
    const QFontMetrics metrics(font());
    if (const auto line = liningLine(text))
        return {int(std::ceil(line->width)), metrics.height()};
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    const int width = metrics.boundingRect(QRect(), kTextFlags, measured).width();
    // The advance, not the ink: a blank has no ink but takes its place.
    return {std::max(width, metrics.horizontalAdvance(measured)), metrics.height()};
}

void TLabel::adjustToText()
{
    if (autoSize_ && !loading_)
        resize(textSize(text()));
}

void TLabel::paintEvent(QPaintEvent*)
{
    // The background is filled by autoFillBackground; only the text is drawn.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    if (const auto line = liningLine(text())) {
        QGlyphRun run;
        run.setRawFont(rawFont_);
        run.setGlyphIndexes(line->glyphs);
        run.setPositions(line->positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        return;
    }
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
