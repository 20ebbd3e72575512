// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures as the windows draw them at the scale the test runs at
// (ctest runs it at 100 % and at denser scales through QT_SCALE_FACTOR):
// the button glyphs, the about box's Earth and the window icon. Drawn on
// device pixels, each may hold only colours of its picture at 96 dpi, which
// is what nearest-neighbour enlarging gives and smoothing never does; at a
// whole scale each picture's pixel is an exact square of device pixels.

#include "platform/pictures/Glyph.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"
#include "ui/pictures/Pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// An 18 x 18 glyph that is all transparent colour: the button's look with
// nothing drawn where its picture goes.
const char* const blank_xpm[] = {
    "36 18 1 1",
    ". c #808000",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
    "....................................",
};

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QSet<QRgb> OpaqueColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

bool IsWhole(qreal scale)
{
    return scale == std::floor(scale);
}

// Where art enlarged by the whole factor scale, over background, stands in
// shown: the top-left corner at which every device pixel is the enlarged
// art's pixel where it is opaque and background's where it is not.
std::optional<QPoint> FindEnlarged(const QImage& shown, const QImage& background, const QImage& art, int scale)
{
    const int w = art.width() * scale, h = art.height() * scale;
    for (int oy = 0; oy + h <= shown.height(); ++oy) {
        for (int ox = 0; ox + w <= shown.width(); ++ox) {
            bool match = true;
            for (int y = 0; y < h && match; ++y) {
                for (int x = 0; x < w && match; ++x) {
                    const QRgb a = art.pixel(x / scale, y / scale);
                    const QRgb want = qAlpha(a) == 255 ? a : background.pixel(ox + x, oy + y);
                    match = shown.pixel(ox + x, oy + y) == want;
                }
            }
            if (match)
                return QPoint(ox, oy);
        }
    }
    return std::nullopt;
}

} // namespace

class CrispPicturesTest : public WindowTest {
    Q_OBJECT

    static qreal scale() { return qApp->devicePixelRatio(); }

    void afterShowing() override
    {
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QCOMPARE(Form1->devicePixelRatioF(), scale());
    }

private slots:
    void initTestCase()
    {
        RegisterPicture(QStringLiteral("blank"), blank_xpm);
        qInfo("device-pixel ratio %g", scale());
    }

    void buttonGlyphs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("glyph");
        // clang-format off
        QTest::newRow("SpeedButton1") << "SpeedButton1" << "door";
        QTest::newRow("BitBtn1") << "BitBtn1" << "bbyes";
        QTest::newRow("BitBtn2") << "BitBtn2" << "bbretry";
        // clang-format on
    }

    // The button grabbed with its glyph and with a blank one of the same size:
    // the two differ only where the picture is, and only in its colours.
    void buttonGlyphs()
    {
        QFETCH(QString, button);
        QFETCH(QString, glyph);
        auto* widget = Form1->findChild<QAbstractButton*>(button);
        QVERIFY(widget);
        QCOMPARE(widget->property("glyph").toString(), glyph);
        const QImage art = Argb(FirstGlyphImage(glyph).toImage());
        const QSet<QRgb> colours = OpaqueColours(art);

        const QImage shown = Argb(widget->grab().toImage());
        widget->setProperty("glyph", QStringLiteral("blank"));
        const QImage background = Argb(widget->grab().toImage());
        widget->setProperty("glyph", glyph);
        QCOMPARE(shown.size(), background.size());
        QCOMPARE(shown.size(), (QSizeF(widget->size()) * scale()).toSize());

        QRect changed;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                if (pixel == background.pixel(x, y))
                    continue;
                changed |= QRect(x, y, 1, 1);
                if (!colours.contains(pixel))
                    QFAIL(qPrintable(QStringLiteral("a smoothed pixel at (%1, %2): #%3, not a colour of the picture")
                                         .arg(x)
                                         .arg(y)
                                         .arg(pixel, 8, 16, QLatin1Char('0'))));
            }
        }
        // The picture is drawn as large as the scale makes it, not at its
        // 96-dpi size: its figure's extent grows with the scale.
        QRect figure;
        for (int y = 0; y < art.height(); ++y) {
            for (int x = 0; x < art.width(); ++x) {
                if (qAlpha(art.pixel(x, y)) == 255)
                    figure |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!changed.isEmpty());
        QVERIFY2(std::abs(changed.width() - figure.width() * scale()) <= 2 &&
                     std::abs(changed.height() - figure.height() * scale()) <= 2,
                 qPrintable(QStringLiteral("the figure is %1 x %2 device pixels, its picture's %3 x %4")
                                .arg(changed.width())
                                .arg(changed.height())
                                .arg(figure.width())
                                .arg(figure.height())));
        if (IsWhole(scale()))
            QVERIFY2(FindEnlarged(shown, background, art, int(scale())),
                     "the picture is not its pixels repeated in whole squares");
    }

    void aboutBoxEarth()
    {
        Form1->About1Click();
        QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
        QLabel* label = Named<QLabel>(AboutBox, "ProgramIcon");
        // The Earth at 96 dpi: the picture smoothed to the label's size, as
        // Qt draws a stretched picture at a scale of 1.
        const QImage earth =
            Argb(EarthPicture().toImage().scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        const QImage shown = Argb(label->grab().toImage());
        QCOMPARE(shown.size(), (QSizeF(label->size()) * scale()).toSize());
        if (IsWhole(scale())) {
            const int k = int(scale());
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) != earth.pixel(x / k, y / k))
                        QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is not the Earth's (%3, %4)")
                                             .arg(x)
                                             .arg(y)
                                             .arg(x / k)
                                             .arg(y / k)));
                }
            }
        } else {
            const QSet<QRgb> colours = OpaqueColours(earth);
            int foreign = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x)
                    foreign += !colours.contains(shown.pixel(x, y));
            }
            QCOMPARE(foreign, 0);
        }
        AboutBox->OKButtonClick();
    }

    void windowIcon_data()
    {
        QTest::addColumn<int>("side");
        // clang-format off
        QTest::newRow("32") << 32;
        QTest::newRow("64") << 64;
        QTest::newRow("96") << 96;
        // clang-format on
    }

    // The icon at every size it offers a window system, at the test's scale:
    // the drawing enlarged by nearest-neighbour, never smoothed.
    void windowIcon()
    {
        QFETCH(int, side);
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
        const QImage art = Argb(NamedPicture(QStringLiteral("mainicon")));
        const QImage shown = Argb(icon.pixmap(QSize(side, side)).toImage());
        const QSize device = (QSizeF(side, side) * scale()).toSize();
        QCOMPARE(shown.size(), device);
        const QSet<QRgb> colours = OpaqueColours(art);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                QVERIFY(qAlpha(pixel) == 0 || qAlpha(pixel) == 255);
                if (qAlpha(pixel) == 255 && !colours.contains(pixel))
                    QFAIL(qPrintable(QStringLiteral("a smoothed pixel at (%1, %2)").arg(x).arg(y)));
                if (device.width() % art.width() == 0) {
                    const int k = device.width() / art.width();
                    QCOMPARE(pixel, art.pixel(x / k, y / k));
                }
            }
        }
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(CrispPicturesTest)
#include "CrispPicturesTest.moc"
