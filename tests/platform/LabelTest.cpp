// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The label's size and drawing against a straightforward rendering of the
// same rules: every character mapped to its glyph and lining figure, the
// whole line laid out and drawn at once, or Qt's own text drawing where the
// line cannot be drawn from glyphs (a tab, a character the face lacks). The
// label must give the same size and the same pixels, also when it is asked
// to paint only a strip of a very long text.

#include "platform/Fonts.h"
#include "platform/LiningFigures.h"
#include "platform/TLabel.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <random>

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;

// The whole text as one run of lining glyphs, or nothing where Qt has to
// draw it.
std::optional<QGlyphRun> WholeLine(const QFont& font, bool lining, const QString& text, qreal* width)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const LiningFigures figures(raw);
    if (!lining || figures.isEmpty() || text.isEmpty() || text.contains(u'\t'))
        return std::nullopt;
    const QList<quint32> glyphs = figures.substitute(raw.glyphIndexesForString(text));
    if (glyphs.contains(0u))
        return std::nullopt;
    const qreal baseline = QFontMetricsF(font).ascent();
    QList<QPointF> positions;
    qreal x = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
        positions.append(QPointF(x, baseline));
        x += advance.x();
    }
    *width = x;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

QSize ExpectedSize(const QFont& font, bool lining, const QString& text)
{
    const QFontMetrics metrics(font);
    qreal width = 0;
    if (WholeLine(font, lining, text, &width))
        return {int(std::ceil(width)), metrics.height()};
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    return {std::max(metrics.boundingRect(QRect(), kTextFlags, measured).width(), metrics.horizontalAdvance(measured)),
            metrics.height()};
}

// What the label should show inside area (label coordinates).
QImage ExpectedImage(const TLabel& label, const QRect& area)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(label.palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    painter.setClipRect(label.rect());
    painter.setPen(label.palette().color(QPalette::WindowText));
    qreal width = 0;
    if (const auto run = WholeLine(label.font(), label.liningFigures(), label.text(), &width)) {
        painter.drawGlyphRun(QPointF(0, 0), *run);
    } else {
        painter.setFont(label.font());
        painter.drawText(label.rect(), kTextFlags, label.text());
    }
    return image;
}

QString RandomDigits(int length, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    QString text(length, u'0');
    for (QChar& c : text)
        c = QChar(u'0' + digit(rng));
    return text;
}

} // namespace

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    void sameSizeAndPixelsAsTheWholeLine_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("lining");
        QTest::addColumn<QString>("text");
        const QString garamond = QStringLiteral("Garamond");
        const QString sans = QStringLiteral("DejaVu Sans");
        QTest::newRow("empty") << garamond << false << true << QString();
        QTest::newRow("0") << garamond << false << true << QStringLiteral("0");
        QTest::newRow("FF") << garamond << false << true << QStringLiteral("FF");
        QTest::newRow("-80000000") << garamond << false << true << QStringLiteral("-80000000");
        QTest::newRow("every digit and capital")
            << garamond << false << true << QStringLiteral("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("3000 digits") << garamond << false << true << RandomDigits(3000, 1);
        QTest::newRow("characters beyond Latin-1 the face has")
            << garamond << false << true << QString::fromUtf8("\xE2\x82\xAC" "12" "\xE2\x80\x94" "3");
        QTest::newRow("a character the face lacks") << garamond << false << true << QString::fromUtf8("12\xE4\xB8\xAD" "34");
        QTest::newRow("a character beyond 16 bits") << garamond << false << true << QString::fromUtf8("12\xF0\x9F\x98\x80" "34");
        QTest::newRow("a lone surrogate") << garamond << false << true << QStringLiteral("12") + QChar(0xD800) + QStringLiteral("3");
        QTest::newRow("tab") << garamond << false << true << QStringLiteral("12\t34");
        QTest::newRow("italic, ink beyond the advances")
            << garamond << true << true << QStringLiteral("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("old-style figures") << garamond << false << false << QStringLiteral("-80000000");
        QTest::newRow("face without lining figures") << sans << false << true << QStringLiteral("-80000000");
    }

    void sameSizeAndPixelsAsTheWholeLine()
    {
        QFETCH(QString, face);
        QFETCH(bool, italic);
        QFETCH(bool, lining);
        QFETCH(QString, text);
        QFont font = face == QStringLiteral("Garamond") ? GaramondFont(35, false, italic) : QFont(face);
        font.setPixelSize(35);
        TLabel label;
        label.setFont(font);
        label.setLiningFigures(lining);
        label.endLoading();
        label.setText(QStringLiteral("x")); // so that an empty text is a change
        label.setText(text);
        const QSize size = ExpectedSize(font, lining, text);
        QCOMPARE(label.textSize(text), size);
        QCOMPARE(label.size(), size);

        // The whole label, and strips that start and end inside glyphs: on a
        // short line one-pixel strips everywhere, which catch any ink that
        // reaches beyond its glyph's advance.
        QList<QRect> areas = {label.rect()};
        const int h = label.height();
        if (size.width() < 1000) {
            for (int x = 0; x < size.width(); ++x)
                areas.append(QRect(x, 0, 1, h));
        }
        for (const int x : {0, 7, 101, size.width() / 2 - 3, size.width() - 13})
            for (const int w : {1, 5, 60})
                areas.append(QRect(x, 0, w, h) & label.rect());
        areas.append(QRect(3, 10, 40, 9) & label.rect());
        for (const QRect& area : areas) {
            if (area.isEmpty())
                continue;
            const QImage drawn = label.grab(area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(drawn == ExpectedImage(label, area),
                     qPrintable(QStringLiteral("area %1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
        }
    }

    void textWiderThanAWidgetCanBe()
    {
        // Qt caps a widget's width at 16,777,215 pixels: a label for a longer
        // line stops there, and what it shows up to that edge is still the
        // line's own beginning.
        TLabel label;
        label.setFont(GaramondFont(35, false, false));
        label.setLiningFigures(true);
        label.endLoading();
        const QString text = RandomDigits(1'200'000, 2);
        label.setText(text);
        QVERIFY(label.textSize(text).width() > QWIDGETSIZE_MAX);
        QCOMPARE(label.size(), QSize(QWIDGETSIZE_MAX, QFontMetrics(label.font()).height()));
        for (const QRect& area : {QRect(0, 0, 300, label.height()), QRect(QWIDGETSIZE_MAX - 300, 0, 300, label.height()),
                                  QRect(QWIDGETSIZE_MAX / 3, 0, 300, label.height())}) {
            QVERIFY(label.grab(area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    == ExpectedImage(label, area));
        }
    }
};

QTEST_MAIN(LabelTest)
#include "LabelTest.moc"
