// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text/AnsiText.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0x9F; 0 marks the five bytes the code page
// leaves undefined, which Windows passes through as the C1 control of the same
// value.
constexpr std::array<char16_t, 32> kHighRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char ByteOf(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kHighRange.size(); ++i) {
        const char32_t mapped = kHighRange[i] != 0 ? kHighRange[i] : char32_t(0x80 + i);
        if (mapped == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

std::string ToAnsi(QStringView text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // One byte per code point: a pair of surrogates is one character. Read in
    // place, since a number can be a million characters long.
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t codePoint = text[i].unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        bytes.push_back(ByteOf(codePoint));
    }
    return bytes;
}

QString FromAnsi(std::string_view bytes)
{
    // One character per byte, written in place.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0 && kHighRange[byte - 0x80] != 0)
            *out++ = QChar(kHighRange[byte - 0x80]);
        else
            *out++ = QChar(byte);
    }
    return text;
}
