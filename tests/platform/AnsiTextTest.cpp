// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The text code page towards the engine: what each character becomes, and
// every byte back to itself.

#include "platform/text/AnsiText.h"

#include <QTest>

class AnsiTextTest : public QObject {
    Q_OBJECT

private slots:
    void toAnsi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("Az09 -+$") << QByteArray("Az09 -+$");
        // The UTF-8 pairs are U+00E9 and U+00FF, which keep their values as single bytes.
        QTest::newRow("Latin-1 letters") << QString::fromUtf8("\xC3\xA9\xC3\xBF") << QByteArray("\xE9\xFF");
        QTest::newRow("euro sign") << QString::fromUtf8("\xE2\x82\xAC") << QByteArray("\x80");
        QTest::newRow("curly quote") << QString::fromUtf8("\xE2\x80\x99") << QByteArray("\x92");
        QTest::newRow("C1 control the code page lacks") << QString(QChar(0x81)) << QByteArray("\x81");
        // Byte 0x80 already stands for the euro sign, so U+0080 has no byte left and turns into a
        // question mark.
        QTest::newRow("C1 control the code page maps") << QString(QChar(0x80)) << QByteArray("?");
        QTest::newRow("Greek letter") << QString::fromUtf8("1\xCE\xB1") << QByteArray("1?");
        // The QString holds this character as two surrogates, yet one question mark must come out.
        // The literal is split before the 5 because a hex escape would take that digit in.
        QTest::newRow("character beyond 16 bits") << QString::fromUtf8("\xF0\x9F\x98\x80"
                                                                       "5")
                                                  << QByteArray("?5");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void toAnsi()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(ToAnsi(text)), bytes);
    }

    void everyByteRoundTrips()
    {
        // The counter is an int because a char-sized one could never reach 256 and the loop would
        // not end.
        for (int byte = 0; byte < 256; ++byte) {
            // The count constructor keeps byte 0 as a string of length one.
            const std::string one(1, char(byte));
            QCOMPARE(ToAnsi(FromAnsi(one)), one);
        }
    }
};

QTEST_MAIN(AnsiTextTest)
#include "AnsiTextTest.moc"
