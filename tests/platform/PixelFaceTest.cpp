// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A bitmap strike redrawn as pixel squares draws, a pixel of the strike a
// device pixel, exactly what the strike itself draws, and at twice the scale
// each of those pixels doubled.

#include "platform/text/PixelFace.h"
#include "platform/text/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QString kText = QStringLiteral("da Base 10 a Base n, Esegui! ÀÉçù");

QImage Draw(const QFont& font, double ratio)
{
    QImage image(QSize(200, 20) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(2, 14), kText);
    return image;
}

} // namespace

class PixelFaceTest : public QObject {
    Q_OBJECT

private:
    QByteArray bitmapFace;

private slots:
    void initTestCase()
    {
        QFile file(QString::fromLatin1(kMsSansSerifFile));
        if (!file.open(QIODevice::ReadOnly))
            QSKIP("Wine's bitmap face is not installed");
        bitmapFace = file.readAll();
        QCOMPARE(StrikeHeights(bitmapFace), QList<int>({13, 16, 20}));
        QCOMPARE(StrikeAscent(bitmapFace, 13), 11);
        QCOMPARE(StrikeCapToDescender(bitmapFace, 13), 11);
        QCOMPARE(StrikeHeights(QByteArray("not a face")), QList<int>());
    }

    void drawsTheStrikePixelForPixel()
    {
        // 16 logical pixels an em, 64 units a pixel of the strike: one pixel
        // of the strike is one logical pixel.
        PixelFaceMetrics metrics;
        metrics.unitsPerEm = 1024;
        metrics.unitsPerPixel = 64;
        metrics.ascent = 11 * 64;
        metrics.descent = 2 * 64;
        metrics.underlineTop = 64;
        metrics.underlineThickness = 128;
        const QByteArray face = PixelFace(bitmapFace, 13, metrics, QStringLiteral("Pixel Test"), kText);
        QVERIFY(PixelFace(bitmapFace, 14, metrics, QStringLiteral("Pixel Test"), kText).isEmpty());
        QVERIFY(QFontDatabase::addApplicationFontFromData(face) >= 0);
        QFont squares(QStringLiteral("Pixel Test"));
        squares.setPixelSize(16);
        squares.setStyleStrategy(QFont::NoAntialias);
        squares.setHintingPreference(QFont::PreferNoHinting);
        QCOMPARE(QFontMetrics(squares).height(), 13);

        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kMsSansSerifFile));
        QFont strike(QFontDatabase::applicationFontFamilies(id).value(0));
        strike.setPointSize(8);

        const QImage one = Draw(strike, 1.0);
        QCOMPARE(Draw(squares, 1.0), one);
        const QImage doubled = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage two = Draw(squares, 2.0);
        two.setDevicePixelRatio(1.0);
        QCOMPARE(two, doubled);
    }
};

QTEST_MAIN(PixelFaceTest)
#include "PixelFaceTest.moc"
