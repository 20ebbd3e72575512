// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The lining figures a face's GSUB table gives, read from a table written
// out by hand and from every cut-short part of it.

#include "platform/text/LiningFigures.h"

#include <QTest>

class LiningFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void liningSubstitutionsFromGsub()
    {
        // A GSUB table written out by hand: features "onum" (lookup 0) and
        // "lnum" (lookups 1 and 2). Lookup 1 shifts glyphs 10..12 by +20
        // (format 1, range coverage); lookup 2 maps 30 -> 99 and 31 -> 98
        // (format 2, list coverage), wrapped in an extension lookup.
        QByteArray t;
        const auto u16 = [&t](int v) { t.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
        const auto u32 = [&](int v) {
            u16(v >> 16);
            u16(v & 0xFFFF);
        };
        u16(1);
        u16(0);
        u16(10);
        u16(12);
        u16(38); // header: scripts, features @12, lookups @38
        u16(0);  // script list (empty) @10
        u16(2);  // feature list @12: 2 records
        t.append("onum");
        u16(14); //   -> feature @26
        t.append("lnum");
        u16(20); //   -> feature @32
        u16(0);
        u16(1);
        u16(0); // feature @26: lookup 0
        u16(0);
        u16(2);
        u16(1);
        u16(2); // feature @32 (ends @40): lookups 1, 2
        // lookup list @40 (header offset fixed below)
        const int lookups = t.size();
        u16(3);
        u16(8);
        u16(28);
        u16(52); // lookups @+8, @+28, @+52
        u16(1);
        u16(0);
        u16(1);
        u16(8); // lookup 0 (onum): single, subtable @+8
        u16(1);
        u16(6);
        u16(5); //   format 1, coverage @+6, delta 5
        u16(1);
        u16(1);
        u16(10); //   coverage: glyph 10
        u16(1);
        u16(0);
        u16(1);
        u16(8); // lookup 1 @+28: single, subtable @+8
        u16(1);
        u16(6);
        u16(20); //   format 1, coverage @+6, delta 20
        u16(2);
        u16(1);
        u16(10);
        u16(12);
        u16(0); //   coverage: range 10..12
        u16(7);
        u16(0);
        u16(1);
        u16(8); // lookup 2 @+52: extension, subtable @+8
        u16(1);
        u16(1);
        u32(8); //   extension of type 1 @+8
        u16(2);
        u16(10);
        u16(2);
        u16(99);
        u16(98); //   format 2, coverage @+10, 2 glyphs
        u16(1);
        u16(2);
        u16(30);
        u16(31); //   coverage: 30, 31
        t[8] = char(lookups >> 8);
        t[9] = char(lookups & 0xFF);

        const QHash<quint32, quint32> map = LiningFigures::ReadLnum(t);
        const QHash<quint32, quint32> expected = {{10, 30}, {11, 31}, {12, 32}, {30, 99}, {31, 98}};
        QCOMPARE(map, expected);
        // Cut short anywhere, the table is read no further than it goes and
        // substitutes no glyph it does not cover.
        for (qsizetype size = 0; size < t.size(); ++size) {
            const QHash<quint32, quint32> part = LiningFigures::ReadLnum(t.left(size));
            for (auto it = part.begin(); it != part.end(); ++it)
                QVERIFY(expected.contains(it.key()));
        }
        QVERIFY(LiningFigures::ReadLnum(QByteArray()).isEmpty());
    }
};

QTEST_MAIN(LiningFiguresTest)
#include "LiningFiguresTest.moc"
