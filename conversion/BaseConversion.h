// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The base conversion: a whole number between base 10 and a base from 11 to
// 36, either way. ConvertNumber does everything the Esegui command does except
// reading the window and writing the result label: it checks the number and
// the base in a fixed order, reports at most one message through the sink
// (always before it returns its outcome), and yields no result or a result
// text. The texts are bytes; the caller decides how they reach the screen.
//
// Beyond the classic 32-bit rules, results are exact: base-n texts of any
// length convert to their exact decimal value (GMP carries what does not fit
// in 64 bits), negatives convert as "-" and their magnitude, and 0 gives "0".
//
// Memory: when the memory a conversion needs cannot be had, ConvertNumber
// throws std::bad_alloc and has had no other effect: no message has gone to
// the sink and result holds what it held. This holds whether the shortage
// shows before the work starts (the buffers sized from the lengths are taken
// first) or inside GMP (the engine gives GMP allocation functions that throw
// instead of aborting, and frees whatever GMP held when it stopped). Nothing
// else escapes ConvertNumber, except what the sink itself throws.

#include "common/DialogKind.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class ConversionMode {
    DecimalToBase, // the number is decimal; the result is its digits in the base
    BaseToDecimal, // the number is digits in the base; the result is decimal
};

// Called at the moment a message arises; returns once the user has seen it.
// An empty sink is allowed: the messages then go nowhere.
using MessageSink = std::function<void(DialogKind kind, std::string_view text)>;

// The texts of the conversion's messages, exactly as the user sees them.
namespace Messages {
inline constexpr std::string_view NumberMissing = "Hai dimenticato di inserire il numero";
inline constexpr std::string_view BaseMissing = "Sei pregato di inserire la base";
inline constexpr std::string_view BaseOutOfRange = "Inserisci una base compresa tra 11 e 36";
inline constexpr std::string_view NumberInvalid = "Hai sbagliato ad inserire il numero";
inline constexpr std::string_view DigitNotInBase = "Numero non conforme alla base!";
// Not the engine's own: what a caller shows (as an Error) when ConvertNumber
// throws std::bad_alloc, so that the window and the command line say the same.
inline constexpr std::string_view NotEnoughMemory = "Memoria insufficiente per convertire il numero";
} // namespace Messages

enum class Outcome {
    NoResult, // the result label keeps what it shows
    Text,     // the result label shows the result text (which may be empty)
};

// A base text as ConvertNumber reads it. A caller converting many numbers in
// one base reads the base once: a base text may be long (leading blanks and
// zeros are allowed), and reading it is the same for every number.
struct ConversionBase {
    enum class State : std::uint8_t {
        Missing,    // the text is empty
        OutOfRange, // not a number from 11 to 36
        Valid,
    };
    State state = State::Missing;
    int value = 0; // 11..36 when Valid
};
ConversionBase ReadConversionBase(std::string_view base);

// Writes the result text into result (cleared, its capacity reused, so a
// caller converting many numbers allocates nothing per number; a decimal
// result beyond 64 bits comes in a buffer of its own, swapped in). result is
// written only after number and base have been read, so they may view it.
Outcome ConvertNumber(std::string_view number, std::string_view base, ConversionMode mode, const MessageSink& sink,
                      std::string& result);

// The same with the base already read: exactly the outcome and message of the
// overload above given the text base was read from.
Outcome ConvertNumber(std::string_view number, const ConversionBase& base, ConversionMode mode, const MessageSink& sink,
                      std::string& result);

// The same, for callers that convert one number at a time.
std::optional<std::string> ConvertNumber(std::string_view number, std::string_view base, ConversionMode mode,
                                         const MessageSink& sink);
