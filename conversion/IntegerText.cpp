// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversion/IntegerText.h"

#include "conversion/DigitValue.h"

#include <limits>

namespace {

// Positions are 32-bit; a text too long for that is refused at the last
// position that can be told apart, never at 0, which would mean "accepted".
std::int32_t Position(std::size_t zeroBasedIndex)
{
    constexpr auto maxPosition = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return zeroBasedIndex < maxPosition ? static_cast<std::int32_t>(zeroBasedIndex + 1)
                                        : std::numeric_limits<std::int32_t>::max();
}

ReadIntegerResult Refused(std::size_t zeroBasedIndex)
{
    return {0, Position(zeroBasedIndex)};
}

} // namespace

ReadIntegerResult ReadInteger(std::string_view text)
{
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < length) {
        switch (text[i]) {
        case '-':
            negative = true;
            ++i;
            break;
        case '+':
            ++i;
            break;
        case '$': {
            ++i;
            if (i == length)
                return Refused(length);
            // Past eight significant digits the next one would push bits out
            // of the 32, so the text is refused there instead.
            std::uint32_t bits = 0;
            for (; i < length; ++i) {
                const std::uint8_t digit = DigitValue(text[i]);
                if (digit >= 16 || bits > 0x0FFFFFFFu)
                    return Refused(i);
                bits = bits * 16 + digit;
            }
            return {static_cast<std::int32_t>(bits), 0};
        }
        default:
            break;
        }
    }

    if (i == length)
        return Refused(length);

    // 214748364 × 10 + 9 still fits in 32 unsigned bits, so the magnitude
    // cannot wrap before the final range test.
    std::uint32_t magnitude = 0;
    for (; i < length; ++i) {
        const std::uint8_t digit = DigitValue(text[i]);
        if (digit >= 10 || magnitude > 214748364u)
            return Refused(i);
        magnitude = magnitude * 10 + digit;
    }
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return Refused(length);
    return {static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude), 0};
}

void IntegerTextDigest::Add(std::string_view piece)
{
    for (const char c : piece) {
        switch (stage_) {
        case Stage::Blanks:
            if (c == ' ') {
                if (size_ == 0)
                    kept_[size_++] = c;
                continue;
            }
            stage_ = Stage::Zeros;
            if (c == '-' || c == '+' || c == '$') {
                kept_[size_++] = c;
                continue;
            }
            [[fallthrough]];
        case Stage::Zeros:
            if (c == '0') {
                if (!zeroKept_)
                    kept_[size_++] = c;
                zeroKept_ = true;
                continue;
            }
            stage_ = Stage::Rest;
            [[fallthrough]];
        case Stage::Rest:
            if (rest_ == kRest)
                return; // nothing further can change the reading
            kept_[size_++] = c;
            ++rest_;
            continue;
        }
    }
}
