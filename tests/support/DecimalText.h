// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the engine's results are held against: a 32-bit value's decimal text
// and the capitals of "a".."z", written plainly with the standard library.
// The tests, the fuzzer and the engine benchmark's floor use them; the engine
// itself needs neither. Header only, for the fuzzer and the benchmarks,
// which build without the tests.

#include <charconv>
#include <cstdint>
#include <string>

// Appends the decimal text of value to out: "-" for negatives, nothing else.
inline void AppendIntegerText(std::string& out, std::int32_t value)
{
    char buffer[11];
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// The same as a string of its own: 1 to 11 bytes.
inline std::string IntegerToText(std::int32_t value)
{
    std::string text;
    AppendIntegerText(text, value);
    return text;
}

// "a".."z" to "A".."Z"; every other byte, accented letters included, as is.
constexpr char UpperCaseChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
