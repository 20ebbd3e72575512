// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target over ReadInteger and ConvertNumber.
//
// Input layout: byte 0 picks the direction (its low bit), byte 1 the length
// of the base text (modulo what is left), then the base text, then the number
// text. Every call is checked against what must hold for any input: a refused
// integer text names a position inside it or just past it, an accepted one
// writes back to itself, and what IntegerTextDigest keeps of it (fed whole and
// in two pieces) reads the same; a conversion sends at most one message and its
// outcome follows that message's rule; an accepted number survives the round
// trip, and a long base-n number agrees with GMP's own reading.

#include "conversion/BaseConversion.h"
#include "conversion/IntegerText.h"
#include "tests/support/DecimalText.h"

#include <gmp.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what, std::string_view number, std::string_view base)
{
    if (condition)
        return;
    std::fprintf(stderr, "invariant broken: %s\n  number (%zu bytes): %.*s\n  base: %.*s\n", what, number.size(),
                 static_cast<int>(number.size() > 200 ? 200 : number.size()), number.data(),
                 static_cast<int>(base.size()), base.data());
    std::abort();
}

struct Recorded {
    int count = 0;
    DialogKind kind = DialogKind::Confirmation;
    std::string text;
};

struct Conversion {
    Outcome outcome;
    std::string result;
    Recorded message;
};

Conversion Convert(std::string_view number, std::string_view base, ConversionMode mode)
{
    Conversion c;
    const MessageSink sink = [&c](DialogKind kind, std::string_view text) {
        ++c.message.count;
        c.message.kind = kind;
        c.message.text = text;
        // The outcome comes after the message: nothing has been written yet.
        c.result = "<written during the message>";
    };
    c.result = "<untouched>";
    c.outcome = ConvertNumber(number, base, mode, sink, c.result);
    return c;
}

int DigitValue(char c)
{
    const char u = UpperCaseChar(c);
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    return 99;
}

void CheckReadInteger(std::string_view text)
{
    const ReadIntegerResult read = ReadInteger(text);
    Check(read.errorPosition >= 0 && static_cast<std::size_t>(read.errorPosition) <= text.size() + 1,
          "ReadInteger's error position lies in the text or just past it", text, "");
    Check(!text.empty() || read.errorPosition == 1, "the empty text is refused at 1", text, "");
    IntegerTextDigest whole;
    whole.Add(text);
    IntegerTextDigest halves;
    halves.Add(text.substr(0, text.size() / 2));
    halves.Add(text.substr(text.size() / 2));
    for (const IntegerTextDigest* digest : {&whole, &halves}) {
        const ReadIntegerResult kept = ReadInteger(digest->Text());
        Check((kept.errorPosition == 0) == (read.errorPosition == 0) &&
                  (read.errorPosition != 0 || kept.value == read.value) && digest->Text().empty() == text.empty(),
              "the digest of a text reads as the text", text, "");
    }
    if (read.errorPosition == 0) {
        const std::string written = IntegerToText(read.value);
        const ReadIntegerResult again = ReadInteger(written);
        Check(again.errorPosition == 0 && again.value == read.value,
              "an accepted value written by IntegerToText reads back the same", text, "");
    }
}

// The decimal text of a base-n text of digits by GMP, as the oracle for the
// engine's exact path.
std::string GmpDecimal(std::string_view digits, int base)
{
    if (digits.empty())
        return "0";
    const std::string terminated(digits);
    mpz_t value;
    mpz_init(value);
    mpz_set_str(value, terminated.c_str(), base);
    std::string out(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(out.data(), 10, value);
    out.resize(std::char_traits<char>::length(out.c_str()));
    mpz_clear(value);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const ConversionMode mode = (data[0] & 1) ? ConversionMode::BaseToDecimal : ConversionMode::DecimalToBase;
    const std::size_t rest = size - 2;
    const std::size_t baseLength = data[1] % (rest + 1);
    const std::string_view base(reinterpret_cast<const char*>(data + 2), baseLength);
    const std::string_view number(reinterpret_cast<const char*>(data + 2 + baseLength), rest - baseLength);

    CheckReadInteger(base);
    CheckReadInteger(number);

    const Conversion c = Convert(number, base, mode);
    Check(c.message.count <= 1, "at most one message", number, base);
    Check(c.result != "<written during the message>" || c.outcome == Outcome::NoResult,
          "the result is written after the message", number, base);
    Check((c.outcome == Outcome::NoResult) == (c.message.text == Messages::NumberMissing),
          "no result exactly when the number is missing", number, base);

    const ReadIntegerResult baseRead = ReadInteger(base);
    const bool baseValid = baseRead.errorPosition == 0 && baseRead.value >= 11 && baseRead.value <= 36;
    const std::string_view text = c.message.text;

    if (number.empty()) {
        Check(c.message.count == 1 && c.message.kind == DialogKind::Error && text == Messages::NumberMissing,
              "an empty number is missing", number, base);
        return 0;
    }
    if (!baseValid) {
        const bool empty = base.empty();
        Check(c.message.count == 1 && text == (empty ? Messages::BaseMissing : Messages::BaseOutOfRange) &&
                  c.message.kind == (empty ? DialogKind::Error : DialogKind::Warning),
              "a refused base is reported by its own message", number, base);
        Check(c.outcome == Outcome::Text && c.result.empty(), "a refused base gives the empty text", number, base);
        return 0;
    }
    const int b = baseRead.value;

    if (mode == ConversionMode::DecimalToBase) {
        const ReadIntegerResult read = ReadInteger(number);
        if (read.errorPosition != 0) {
            Check(c.message.count == 1 && c.message.kind == DialogKind::Error && text == Messages::NumberInvalid,
                  "a refused number is reported", number, base);
            Check(c.outcome == Outcome::Text && c.result.empty(), "a refused number gives the empty text", number,
                  base);
            return 0;
        }
        Check(c.message.count == 0 && c.outcome == Outcome::Text, "an accepted number raises nothing", number, base);
        // Digits of the base, upper case, no leading zero; "-" before a negative.
        const bool negative = read.value < 0;
        const std::string_view digits = std::string_view(c.result).substr(negative ? 1 : 0);
        Check(!negative || c.result.front() == '-', "a negative number gets its sign", number, base);
        Check(!digits.empty() && (digits == "0" || digits.front() != '0'), "no leading zero", number, base);
        for (const char d : digits)
            Check(DigitValue(d) < b && UpperCaseChar(d) == d, "only upper-case digits of the base", number, base);
        // Round trip: back to decimal gives IntegerToText of the value.
        const Conversion back = Convert(digits, base, ConversionMode::BaseToDecimal);
        Check(back.message.count == 0, "the digits read back without a message", number, base);
        Check((negative ? "-" : "") + back.result == IntegerToText(read.value),
              "DecimalToBase then BaseToDecimal gives the value back", number, base);
        return 0;
    }

    // BaseToDecimal: the value of the digits after the rightmost byte that is
    // not a digit of the base, with a warning if there is such a byte.
    std::size_t stop = number.size();
    while (stop > 0 && DigitValue(number[stop - 1]) < b)
        --stop;
    const bool clean = stop == 0;
    Check(clean ? c.message.count == 0
                : (c.message.count == 1 && c.message.kind == DialogKind::Warning && text == Messages::DigitNotInBase),
          "a byte that is not a digit of the base is warned about", number, base);
    Check(c.outcome == Outcome::Text, "BaseToDecimal always has a result", number, base);
    const std::string_view suffix = number.substr(stop);
    Check(c.result == GmpDecimal(suffix, b), "the value of the digits is exact", number, base);
    if (clean) {
        // And the way back, for values within 32 bits.
        const ReadIntegerResult value = ReadInteger(c.result);
        if (value.errorPosition == 0) {
            std::string canonical;
            for (const char d : suffix)
                if (!canonical.empty() || d != '0')
                    canonical.push_back(UpperCaseChar(d));
            if (canonical.empty())
                canonical = "0";
            const Conversion there = Convert(c.result, base, ConversionMode::DecimalToBase);
            Check(there.message.count == 0 && there.result == canonical,
                  "BaseToDecimal then DecimalToBase gives the digits back", number, base);
        }
    }
    return 0;
}
