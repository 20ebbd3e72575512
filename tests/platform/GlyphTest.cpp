// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A button's glyph: the first image of a bitmap, its corner colour
// transparent, and a picture found by its registered name.

#include "platform/pictures/Glyph.h"

#include <QPushButton>
#include <QTest>

class GlyphTest : public QObject {
    Q_OBJECT

private slots:
    void glyphFirstImageWithTransparentCorner()
    {
        const QColor olive(128, 128, 0);
        QImage bitmap(36, 18, QImage::Format_RGB32);
        bitmap.fill(olive);
        bitmap.setPixelColor(0, 0, Qt::green);           // not the corner that counts
        bitmap.setPixelColor(5, 5, QColor(128, 128, 1)); // one step off the transparent colour
        bitmap.setPixelColor(20, 5, Qt::red);            // in the second image
        const QImage image = FirstGlyphImage(bitmap).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(18, 18));
        QCOMPARE(image.pixelColor(0, 17).alpha(), 0);
        QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(image.pixelColor(5, 5), QColor(128, 128, 1));
        QVERIFY(FirstGlyphImage(QStringLiteral(":/no/such/picture.xpm")).isNull());
    }

    // A button finds its glyph by the name a form description gives; a name
    // nobody registered leaves the button without a picture.
    void glyphByRegisteredName()
    {
        static const char* const twoDots[] = {
            "4 2 3 1", ". c #808000", "R c #FF0000", "G c #00FF00", "R.G.", "..G.",
        };
        static const char* const oneDot[] = {
            "2 1 2 1",
            ". c #808000",
            "G c #00FF00",
            "G.",
        };
        RegisterPicture(QStringLiteral("dots"), twoDots);
        QCOMPARE(NamedPicture(QStringLiteral("dots")).size(), QSize(4, 2));
        QVERIFY(NamedPicture(QStringLiteral("Dots")).isNull());

        QPushButton button;
        ShowGlyph(button, QStringLiteral("dots"));
        QCOMPARE(button.iconSize(), QSize(2, 2));
        const QImage shown = button.icon().pixmap(QSize(2, 2)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(1, 0).alpha(), 0);
        QCOMPARE(shown.pixelColor(0, 1).alpha(), 0);

        // Registering the name again replaces the picture.
        RegisterPicture(QStringLiteral("dots"), oneDot);
        QCOMPARE(NamedPicture(QStringLiteral("dots")).size(), QSize(2, 1));

        ShowGlyph(button, QStringLiteral("no such glyph"));
        QVERIFY(button.icon().isNull());
    }
};

QTEST_MAIN(GlyphTest)
#include "GlyphTest.moc"
