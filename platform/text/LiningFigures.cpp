// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text/LiningFigures.h"

#include <QByteArray>

namespace {

// Big-endian reads that yield 0 past the end, so a short table cannot make
// the reader run off its data.
class Table {
public:
    explicit Table(const QByteArray& data)
        : data_(data)
    {
    }

    bool has(qsizetype offset, qsizetype size) const { return offset >= 0 && offset + size <= data_.size(); }
    quint16 u16(qsizetype offset) const
    {
        if (!has(offset, 2))
            return 0;
        return quint16((quint8(data_[offset]) << 8) | quint8(data_[offset + 1]));
    }
    qint16 s16(qsizetype offset) const { return qint16(u16(offset)); }
    // Each half is checked on its own, so a value cut off after two bytes keeps its high half and
    // reads the rest as 0.
    quint32 u32(qsizetype offset) const { return (quint32(u16(offset)) << 16) | u16(offset + 2); }
    QByteArray tag(qsizetype offset) const { return has(offset, 4) ? data_.mid(offset, 4) : QByteArray(); }

private:
    // Held by reference: the array given to the constructor has to outlive the Table.
    const QByteArray& data_;
};

constexpr quint16 kSingleSubstitution = 1;
constexpr quint16 kExtension = 7;

// The glyphs a coverage table lists, in coverage order.
QList<quint32> Coverage(const Table& table, qsizetype at)
{
    QList<quint32> glyphs;
    const quint16 format = table.u16(at);
    if (format == 1) {
        const quint16 count = table.u16(at + 2);
        for (quint16 i = 0; i < count && table.has(at + 4 + 2 * i, 2); ++i)
            glyphs.append(table.u16(at + 4 + 2 * i));
    } else if (format == 2) {
        const quint16 ranges = table.u16(at + 2);
        // A range takes six bytes: first glyph, last glyph and a start index. The index is not
        // read; a glyph's place in the list follows from the order of the ranges.
        for (quint16 i = 0; i < ranges && table.has(at + 4 + 6 * i, 6); ++i) {
            const quint16 first = table.u16(at + 4 + 6 * i);
            const quint16 last = table.u16(at + 6 + 6 * i);
            // The counter is wider than last: a 16-bit one would wrap from 65535 to 0 and never
            // leave a range that ends at 65535.
            for (quint32 glyph = first; glyph <= last; ++glyph)
                glyphs.append(glyph);
        }
    }
    return glyphs;
}

void ReadSingleSubstitution(const Table& table, qsizetype at, QHash<quint32, quint32>& map)
{
    const quint16 format = table.u16(at);
    const QList<quint32> covered = Coverage(table, at + table.u16(at + 2));
    if (format == 1) {
        const qint16 delta = table.s16(at + 4);
        // The sum wraps at 16 bits: glyph 10 with delta -3 gives 7, glyph 65535 with delta 2 gives
        // 1.
        for (const quint32 glyph : covered)
            map.insert(glyph, quint16(glyph + delta));
    } else if (format == 2) {
        const quint16 count = table.u16(at + 4);
        // A glyph's position in the coverage is also its substitute's position in the array; the
        // shorter of the two ends the pairing.
        for (qsizetype i = 0; i < covered.size() && i < count; ++i)
            map.insert(covered[i], table.u16(at + 6 + 2 * i));
    }
}

} // namespace

QHash<quint32, quint32> LiningFigures::ReadLnum(const QByteArray& gsub)
{
    QHash<quint32, quint32> map;
    const Table table(gsub);
    // A table shorter than its ten-byte header, an empty one included, leaves the map empty, and
    // substitute() then returns glyphs unchanged.
    if (!table.has(0, 10) || table.u16(0) != 1)
        return map;
    const qsizetype features = table.u16(6);
    const qsizetype lookups = table.u16(8);
    const quint16 featureCount = table.u16(features);
    const quint16 lookupCount = table.u16(lookups);
    // The script list is not consulted: "lnum" records of whatever script or language go into the
    // one map.
    for (quint16 f = 0; f < featureCount; ++f) {
        const qsizetype record = features + 2 + 6 * qsizetype(f);
        if (table.tag(record) != "lnum")
            continue;
        const qsizetype feature = features + table.u16(record + 4);
        const quint16 indexCount = table.u16(feature + 2);
        for (quint16 i = 0; i < indexCount; ++i) {
            const quint16 index = table.u16(feature + 4 + 2 * i);
            // An index past the lookup list would take its offset from bytes that belong to
            // something else.
            if (index >= lookupCount)
                continue;
            const qsizetype lookup = lookups + table.u16(lookups + 2 + 2 * index);
            const quint16 type = table.u16(lookup);
            const quint16 subtables = table.u16(lookup + 4);
            for (quint16 s = 0; s < subtables; ++s) {
                qsizetype subtable = lookup + table.u16(lookup + 6 + 2 * s);
                quint16 subtableType = type;
                if (type == kExtension) {
                    // An extension subtable merely points on: it names the real type and a 32-bit
                    // offset counted from its own start, hence the addition to subtable.
                    subtableType = table.u16(subtable + 2);
                    subtable += table.u32(subtable + 4);
                }
                if (subtableType == kSingleSubstitution)
                    ReadSingleSubstitution(table, subtable, map);
            }
        }
    }
    return map;
}

LiningFigures::LiningFigures(const QRawFont& font)
    : map_(font.isValid() ? ReadLnum(font.fontTable("GSUB")) : QHash<quint32, quint32>{})
{
}
