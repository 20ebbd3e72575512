// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading and writing 32-bit signed integers as byte text. These rules decide
// which numbers and bases the program accepts, so they are fixed byte for byte
// and depend on no locale.

#include <cstddef>
#include <cstdint>
#include <string_view>

// errorPosition 0: the whole text was read and value holds the number.
// Otherwise the text was refused and errorPosition is the 1-based position at
// which reading stopped; value then means nothing.
struct ReadIntegerResult {
    std::int32_t value = 0;
    std::int32_t errorPosition = 0;
};

// Leading spaces, then an optional "-" or "+" (decimal) or "$" (hexadecimal,
// two's complement), then digits up to the end. Never reads past the text.
ReadIntegerResult ReadInteger(std::string_view text);

// Of a text that arrives in pieces, keeps only what decides how ReadInteger
// reads it, so that a line of any length can be read in a few bytes: one
// blank for any run of leading blanks, the sign or "$", one "0" for any run of
// leading zeros after it, and the next 12 bytes. Past 10 decimal or 8
// hexadecimal digits after the leading zeros a text is refused, so whatever
// follows those 12 bytes changes nothing. ReadInteger accepts Text() exactly
// when it accepts the whole text, with the same value (the error position may
// differ), and Text() is empty only when the whole text is.
class IntegerTextDigest {
public:
    void Add(std::string_view piece);
    std::string_view Text() const { return {kept_, size_}; }
    void Clear() { *this = IntegerTextDigest(); }

private:
    enum class Stage : unsigned char { Blanks, Zeros, Rest };
    static constexpr std::size_t kRest = 12;

    char kept_[3 + kRest] = {};
    std::size_t size_ = 0;
    std::size_t rest_ = 0;
    Stage stage_ = Stage::Blanks;
    bool zeroKept_ = false;
};
