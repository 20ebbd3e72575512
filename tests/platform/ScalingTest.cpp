// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A form scales its design layout by its font's text height against the
// design height.

#include "platform/text/Fonts.h"
#include "tests/support/SmallForm.h"

#include <QTest>

#include <cmath>

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void scalesByTheFormFontsTextHeight()
    {
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPixelSize(24);
        // The expected sizes use the ratio measured on the font itself, so the test does not
        // depend on how tall the installed font turns out.
        const double factor = double(TextHeight(large)) / kDesignTextHeight;
        // With a factor near 1, scaled and unscaled values would coincide and the comparisons
        // below would prove nothing.
        QVERIFY(factor > 1.5);
        // Rounds to the nearest pixel: at a factor of 1.75, 75 gives 131.25 and so 131, while 25
        // gives 43.75 and so 44.
        const auto scaled = [factor](int value) { return int(std::lround(value * factor)); };
        SmallForm form(large);
        QCOMPARE(form.client()->size(), QSize(scaled(200), scaled(100)));
        QCOMPARE(form.second->geometry(), QRect(scaled(100), scaled(40), scaled(75), scaled(25)));
        QCOMPARE(form.label->font().pixelSize(), scaled(16));
        QCOMPARE(form.label->pos(), QPoint(scaled(10), scaled(70)));

        SmallForm unscaled;
        QCOMPARE(unscaled.second->geometry(), QRect(100, 40, 75, 25));
        QCOMPARE(unscaled.client()->size(), QSize(200, 100));
    }

    void formFontMeasuresTheDesignHeight() { QCOMPARE(TextHeight(FormFont()), kDesignTextHeight); }
};

QTEST_MAIN(ScalingTest)
#include "ScalingTest.moc"
