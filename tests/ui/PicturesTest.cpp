// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the windows show, as the buttons, the application object and
// the about box decode them from the compiled-in XPM arrays: sizes, colour
// counts and the transparent colours the glyphs rely on. Catches a redrawn or regenerated picture that would show a
// coloured box round a glyph, a half-transparent icon or a dithered sky.

#include "ui/pictures/Pictures.h"
#include "platform/pictures/Glyph.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterPictures(); }

    void glyphs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("maxColours");
        // Flat pixel art, all three: a smoothed or dithered redraw brings in
        // dozens of in-between colours.
        QTest::newRow("door") << "door" << QColor(132, 130, 0) << 16;
        QTest::newRow("bbyes") << "bbyes" << QColor(128, 128, 0) << 16;
        QTest::newRow("bbretry") << "bbretry" << QColor(128, 128, 0) << 16;
    }

    void glyphs()
    {
        QFETCH(QString, name);
        QFETCH(QColor, background);
        QFETCH(int, maxColours);
        const QImage glyph = NamedPicture(name).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(glyph.size(), QSize(36, 18));
        // The bottom-left pixel is the transparent colour, for both images.
        QCOMPARE(QColor(glyph.pixel(0, 17)), background);
        QCOMPARE(QColor(glyph.pixel(18, 17)), background);

        QSet<QRgb> colours;
        for (int half = 0; half < 2; ++half) {
            int figure = 0;
            for (int y = 0; y < 18; ++y) {
                for (int x = 18 * half; x < 18 * half + 18; ++x) {
                    const QRgb pixel = glyph.pixel(x, y);
                    QCOMPARE(qAlpha(pixel), 255);
                    colours.insert(pixel);
                    figure += pixel != background.rgb();
                }
            }
            // Each image draws something besides its background.
            QVERIFY2(figure > 18, qPrintable(QStringLiteral("image %1 is nearly empty").arg(half)));
        }
        QVERIFY(colours.size() <= maxColours);
    }

    void applicationIcon()
    {
        const QImage icon = NamedPicture(QStringLiteral("mainicon")).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(32, 32));
        QSet<QRgb> colours;
        int transparent = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                // Every pixel is either fully drawn or fully transparent.
                QVERIFY(qAlpha(pixel) == 0 || qAlpha(pixel) == 255);
                if (qAlpha(pixel) == 0)
                    ++transparent;
                else
                    colours.insert(pixel);
            }
        }
        QVERIFY(colours.size() <= 16);
        QVERIFY(transparent > 0);
        QVERIFY(transparent < 32 * 32);
        // The torch's flame burns at the top right: red and yellow are there.
        QVERIFY(colours.contains(qRgb(255, 0, 0)));
        QVERIFY(colours.contains(qRgb(255, 255, 0)));
    }

    // The desktop's icons (scripts/make-icons): every size the icon theme
    // is given at 96 dpi is also there at twice the density, and each icon
    // whose pixels are a whole multiple of the drawing's is the drawing with
    // every pixel repeated, not a smoothed enlargement.
    void desktopIcons_data()
    {
        QTest::addColumn<QString>("folder");
        const QDir hicolor(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../packaging/icons/hicolor"));
        const QStringList folders = hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY(folders.size() >= 10);
        for (const QString& folder : folders) {
            if (!folder.contains(QLatin1Char('@')))
                QVERIFY2(folders.contains(folder + QStringLiteral("@2")), qPrintable(folder + " has no @2"));
            QTest::newRow(qPrintable(folder)) << hicolor.filePath(folder);
        }
    }

    void desktopIcons()
    {
        QFETCH(QString, folder);
        const QString name = QFileInfo(folder).fileName();
        const int side = name.section(QLatin1Char('x'), 0, 0).toInt();
        const int density = name.contains(QLatin1Char('@')) ? name.section(QLatin1Char('@'), 1).toInt() : 1;
        const QImage icon(folder + QStringLiteral("/apps/it.cambiabasi.Cambiabasi.png"));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(side * density, side * density));
        const QImage drawing = NamedPicture(QStringLiteral("mainicon")).convertToFormat(QImage::Format_ARGB32);
        if (icon.width() % drawing.width() != 0)
            return;
        const int k = icon.width() / drawing.width();
        const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb want = drawing.pixel(x / k, y / k);
                const QRgb got = argb.pixel(x, y);
                // Fully transparent pixels may carry any colour.
                if (got != want && (qAlpha(got) != 0 || qAlpha(want) != 0))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not the drawing's (%3, %4)")
                                         .arg(x)
                                         .arg(y)
                                         .arg(x / k)
                                         .arg(y / k)));
            }
        }
    }

    void earth()
    {
        const QImage earth = EarthPicture().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(earth.size(), QSize(240, 180));
        QSet<QRgb> colours;
        for (int y = 0; y < earth.height(); ++y) {
            for (int x = 0; x < earth.width(); ++x)
                colours.insert(earth.pixel(x, y));
        }
        QVERIFY(colours.size() <= 16);
        // Space is one pure black, corners and edges alike.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(239, 0), QPoint(0, 179), QPoint(239, 179), QPoint(0, 90), QPoint(239, 90)})
            QCOMPARE(earth.pixel(corner), qRgb(0, 0, 0));
        // And the globe fills the middle.
        QVERIFY(earth.pixel(120, 90) != qRgb(0, 0, 0));
    }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
