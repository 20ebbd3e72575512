// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversion/BaseConversion.h"

#include "conversion/DigitValue.h"
#include "conversion/IntegerText.h"

#include <gmp.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

// A base-n text is worth the sum of each digit times the base to the power
// of its place from the right, and 32-bit programs keep the low 32 bits of
// every sum.
// Two facts let this file be linear and exact instead while every outcome a
// 32-bit value can give stays the same:
//  - scanning from the right and stopping at the rightmost byte that is not a
//    digit of the base adds up exactly the suffix after that byte, so Horner's
//    rule over that suffix gives the same sum with one multiplication a digit;
//  - a zero digit adds nothing whatever its weight, so leading zeros can go
//    before the value's size decides between 64-bit and GMP arithmetic.

namespace {

constexpr int MinBase = 11;
constexpr int MaxBase = 36;
constexpr char DigitChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The base as ReadInteger reads it. The base list offers two plain digits,
// which need none of its other forms, and that text comes with every number
// of a batch.
ReadIntegerResult ReadBase(std::string_view base)
{
    if (base.size() == 2) {
        const std::uint8_t tens = DigitValue(base[0]);
        const std::uint8_t units = DigitValue(base[1]);
        if (tens < 10 && units < 10)
            return {tens * 10 + units, 0};
    }
    return ReadInteger(base);
}

void Report(const MessageSink& sink, DialogKind kind, std::string_view text)
{
    if (sink)
        sink(kind, text);
}

// A few bytes from a local buffer: clear and append skips the aliasing checks
// of assign, and the string's capacity is reused.
void SetResult(std::string& result, const char* begin, const char* end)
{
    result.clear();
    result.append(begin, static_cast<std::size_t>(end - begin));
}

// One instance per base, so that the compiler turns each division by the
// constant base into a multiplication.
template <std::uint32_t Base>
char* WriteDigitsBackward(char* end, std::uint32_t magnitude)
{
    do {
        *--end = DigitChars[magnitude % Base];
        magnitude /= Base;
    } while (magnitude != 0);
    return end;
}

using DigitWriter = char* (*)(char*, std::uint32_t);

template <std::size_t... Offsets>
constexpr std::array<DigitWriter, sizeof...(Offsets)> MakeDigitWriters(std::index_sequence<Offsets...>)
{
    return {&WriteDigitsBackward<static_cast<std::uint32_t>(MinBase + Offsets)>...};
}

constexpr auto DigitWriters = MakeDigitWriters(std::make_index_sequence<MaxBase - MinBase + 1>{});

void DecimalToBase(std::int32_t value, int base, std::string& result)
{
    // The sign goes apart from the magnitude, which unsigned negation keeps
    // exact for -2147483648.
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
    char buffer[33]; // "-" and 32 digits at the very most
    char* const end = buffer + sizeof buffer;
    char* begin = DigitWriters[static_cast<std::size_t>(base - MinBase)](end, magnitude);
    if (value < 0)
        *--begin = '-';
    SetResult(result, begin, end);
}

// The most digits of a base whose value always fits in 64 unsigned bits.
constexpr std::array<std::size_t, MaxBase + 1> MakeDigitsIn64Bits()
{
    std::array<std::size_t, MaxBase + 1> digits{};
    for (std::uint64_t base = 2; base <= MaxBase; ++base) {
        std::uint64_t power = 1;
        std::size_t count = 0;
        while (power <= std::numeric_limits<std::uint64_t>::max() / base) {
            power *= base;
            ++count;
        }
        digits[base] = count;
    }
    return digits;
}

constexpr auto DigitsIn64Bits = MakeDigitsIn64Bits();

constexpr std::array<char, 200> MakeDigitPairs()
{
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}

constexpr auto DigitPairs = MakeDigitPairs();

// The two digits of pair (0..99) at out.
void WritePair(char* out, std::uint32_t pair)
{
    std::memcpy(out, DigitPairs.data() + 2 * pair, 2);
}

// Exactly four digits of quad (0..9999), leading zeros included.
void WriteQuad(char* out, std::uint32_t quad)
{
    WritePair(out, quad / 100);
    WritePair(out + 2, quad % 100);
}

constexpr std::array<std::uint32_t, 10> PowersOf10 = {1u,      10u,      100u,      1000u,      10000u,
                                                       100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

// The number of decimal digits of value, 1 for 0. 1233 / 4096 is just above
// log10(2), so the bit length gives the count or one less; the table settles
// which. value | 1 makes 0 count as one digit and moves no other value across
// a power of ten, those being even.
std::size_t DecimalLength(std::uint32_t value)
{
    const auto estimate = static_cast<std::size_t>(std::bit_width(value | 1u) * 1233) >> 12;
    return estimate + ((value | 1u) >= PowersOf10[estimate] ? 1 : 0);
}

void WriteDecimal(std::uint64_t value, std::string& result)
{
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        char buffer[20];
        SetResult(result, buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        return;
    }
    // The everyday value: its length first, so that the digits go straight
    // into result, which a batch finds at the right length most of the time.
    auto small = static_cast<std::uint32_t>(value);
    const std::size_t length = DecimalLength(small);
    result.resize(length);
    char* const end = result.data() + length;
    if (small >= 100000000) {
        // Nine or ten digits: the low eight split into two independent groups
        // of four, so the divisions do not wait on one another.
        const std::uint32_t high = small / 100000000;
        const std::uint32_t low = small % 100000000;
        WriteQuad(end - 8, low / 10000);
        WriteQuad(end - 4, low % 10000);
        if (high >= 10)
            WritePair(end - 10, high);
        else
            end[-9] = static_cast<char>('0' + high);
        return;
    }
    char* out = end;
    while (small >= 100) {
        out -= 2;
        WritePair(out, small % 100);
        small /= 100;
    }
    if (small >= 10)
        WritePair(out - 2, small);
    else
        out[-1] = static_cast<char>('0' + small);
}

// Per thread, so that repeated big conversions reuse their memory.
struct BigScratch {
    BigScratch() { mpz_init(value); }
    ~BigScratch() { mpz_clear(value); }
    BigScratch(const BigScratch&) = delete;
    BigScratch& operator=(const BigScratch&) = delete;

    mpz_t value;
    std::string digits; // mpz_set_str wants a NUL-terminated text
};

// digits holds only digits of base, none of them a leading zero.
void BigDigitsToDecimal(std::string_view digits, int base, std::string& result)
{
    thread_local BigScratch scratch;
    scratch.digits.assign(digits);
    mpz_set_str(scratch.value, scratch.digits.c_str(), base);
    // mpz_sizeinbase may count one digit too many; mpz_get_str adds a NUL.
    const std::size_t room = mpz_sizeinbase(scratch.value, 10) + 1;
    result.resize(room);
    mpz_get_str(result.data(), 10, scratch.value);
    result.resize(std::strlen(result.data()));
}

// The index of the first byte at or after from that is not "0". Eight bytes
// at a time, since a text may carry a million leading zeros.
std::size_t SkipZeros(std::string_view text, std::size_t from)
{
    constexpr std::uint64_t eightZeros = 0x3030303030303030u;
    while (text.size() - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + from, sizeof word);
        if (word != eightZeros)
            break;
        from += 8;
    }
    while (from < text.size() && text[from] == '0')
        ++from;
    return from;
}

// Horner's rule two digits at a time, which halves the chain of dependent
// multiplications, for at most the digits of base that fit in 64 bits. True
// when every byte is a digit of base; the value is then that of digits, and
// meaningless otherwise. One pass both checks and reads: the check of each
// byte is independent of the others and of the arithmetic, so it costs no
// branch until the end.
bool ReadSmall(std::string_view digits, int base, std::uint64_t& value)
{
    const auto factor = static_cast<std::uint64_t>(base);
    const std::uint64_t factorSquared = factor * factor;
    const auto limit = static_cast<std::uint32_t>(base);
    const char* text = digits.data();
    const std::size_t size = digits.size();
    std::uint64_t sum = 0;
    std::uint32_t outside = 0; // not zero once a byte is no digit of base
    std::size_t i = 0;
    if (size % 2 != 0) {
        const std::uint32_t d = DigitValue(text[0]);
        outside |= static_cast<std::uint32_t>(d >= limit);
        sum = d;
        i = 1;
    }
    for (; i < size; i += 2) {
        const std::uint32_t d0 = DigitValue(text[i]);
        const std::uint32_t d1 = DigitValue(text[i + 1]);
        outside |= static_cast<std::uint32_t>(d0 >= limit) | static_cast<std::uint32_t>(d1 >= limit);
        sum = sum * factorSquared + (d0 * factor + d1);
    }
    value = sum;
    return outside == 0;
}

// The value of digits, all of them digits of base and few enough for 64 bits.
std::uint64_t SmallValue(std::string_view digits, int base)
{
    std::uint64_t value = 0;
    ReadSmall(digits, base, value);
    return value;
}

void BaseToDecimal(std::string_view number, int base, const MessageSink& sink, std::string& result)
{
    const std::size_t fits = DigitsIn64Bits[static_cast<std::size_t>(base)];

    // The everyday number: digits of the base only, after any leading zeros,
    // and short. Its bytes are checked independently of one another.
    const std::size_t first = SkipZeros(number, 0);
    if (number.size() - first <= fits) {
        std::uint64_t value;
        if (ReadSmall(number.substr(first), base, value)) {
            WriteDecimal(value, result);
            return;
        }
    }

    // Find where the digits of the base begin, from the right; what follows
    // the leading zeros after that may still be small, or need GMP.
    std::size_t start = number.size();
    while (start > 0 && DigitValue(number[start - 1]) < base)
        --start;
    if (start > 0)
        Report(sink, DialogKind::Warning, Messages::DigitNotInBase);
    std::string_view digits = number.substr(SkipZeros(number, start));
    if (digits.size() <= fits) {
        WriteDecimal(SmallValue(digits, base), result);
        return;
    }
    BigDigitsToDecimal(digits, base, result);
}

} // namespace

Outcome ConvertNumber(std::string_view number, std::string_view base, ConversionMode mode,
                      const MessageSink& sink, std::string& result)
{
    // result is cleared only when the outcome is written, so number and base
    // may be views of result's own text.
    if (number.empty()) {
        Report(sink, DialogKind::Error, Messages::NumberMissing);
        result.clear();
        return Outcome::NoResult;
    }

    const ReadIntegerResult readBase = ReadBase(base);
    if (readBase.errorPosition != 0 || readBase.value < MinBase || readBase.value > MaxBase) {
        if (base.empty())
            Report(sink, DialogKind::Error, Messages::BaseMissing);
        else
            Report(sink, DialogKind::Warning, Messages::BaseOutOfRange);
        result.clear();
        return Outcome::Text;
    }

    if (mode == ConversionMode::DecimalToBase) {
        const ReadIntegerResult readNumber = ReadInteger(number);
        if (readNumber.errorPosition != 0) {
            Report(sink, DialogKind::Error, Messages::NumberInvalid);
            result.clear();
            return Outcome::Text;
        }
        DecimalToBase(readNumber.value, readBase.value, result);
    } else {
        BaseToDecimal(number, readBase.value, sink, result);
    }
    return Outcome::Text;
}

std::optional<std::string> ConvertNumber(std::string_view number, std::string_view base,
                                         ConversionMode mode, const MessageSink& sink)
{
    std::string result;
    if (ConvertNumber(number, base, mode, sink, result) == Outcome::NoResult)
        return std::nullopt;
    return result;
}
