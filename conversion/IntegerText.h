// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading and writing 32-bit signed integers as byte text. These rules decide
// which numbers and bases the program accepts, so they are fixed byte for byte
// and depend on no locale.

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
