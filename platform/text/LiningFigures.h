// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lining figures for faces whose digits are old-style by default.
//
// EB Garamond, which stands in for "Garamond", draws old-style figures unless
// asked for its OpenType feature "lnum". Old-style figures sit well in the
// prompts' running text, but a result in large type made of digits and capital
// letters ("2A0", "-FF") reads as a jumble of heights with them: lining figures
// stand as tall as the capitals beside them. Qt 6.4 cannot ask a font for a
// feature (QFont::setFeature arrived in 6.7), so the substitution is read from
// the font's own "lnum" table (single substitutions in GSUB) and applied to
// the glyphs before they are drawn. A face without the feature maps nothing.

#include <QHash>
#include <QRawFont>

class LiningFigures {
public:
    LiningFigures() = default;
    explicit LiningFigures(const QRawFont& font);

    bool isEmpty() const { return map_.isEmpty(); }
    // The lining glyph for glyph, or glyph itself.
    quint32 substitute(quint32 glyph) const { return map_.value(glyph, glyph); }

    // Reads the "lnum" single substitutions out of a GSUB table; the table is
    // checked as it is read, so a damaged one gives what could be read.
    static QHash<quint32, quint32> ReadLnum(const QByteArray& gsub);

private:
    QHash<quint32, quint32> map_;
};
