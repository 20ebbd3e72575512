#include "platform/TLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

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

QSize TLabel::textSize(const QString& text) const
{
    const QFontMetrics metrics(font());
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
    painter.setFont(font());
    painter.drawText(rect(), kTextFlags, text());
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustToText();
}
