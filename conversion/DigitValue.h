// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Byte → digit value for every base the program reads (10, 16 and 11..36):
// "0".."9" are 0..9, "A".."Z" and "a".."z" are 10..35, every other byte is
// NotADigit. NotADigit exceeds every base, so a single `value < base` test
// refuses junk bytes and letters beyond the base alike.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t NotADigit = 0xFF;

namespace detail {
constexpr std::array<std::uint8_t, 256> MakeDigitValues()
{
    std::array<std::uint8_t, 256> values{};
    for (auto& v : values)
        v = NotADigit;
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'A'; c <= 'Z'; ++c) {
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
        values[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return values;
}
inline constexpr std::array<std::uint8_t, 256> DigitValues = MakeDigitValues();
} // namespace detail

constexpr std::uint8_t DigitValue(char c)
{
    return detail::DigitValues[static_cast<unsigned char>(c)];
}
