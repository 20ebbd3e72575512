#include "conversion/BaseConversion.h"

#include "conversion/DigitValue.h"
#include "conversion/IntegerText.h"

#include <gmp.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

// The classic rules compute every weight with IntPower and keep 32 bits of
// every sum. Two facts let this file be linear and exact instead while every
// outcome the classic rules define stays the same:
//  - scanning from the right and stopping at the rightmost byte that is not a
//    digit of the base adds up exactly the suffix after that byte, so Horner's
//    rule over that suffix gives the same sum with one multiplication a digit;
//  - a zero digit adds nothing whatever its weight, so leading zeros can go
//    before the value's size decides between 64-bit and GMP arithmetic.

std::int32_t IntPower(std::int32_t base, std::int32_t count)
{
    // Products modulo 2^32 associate, so squaring gives the same low 32 bits
    // as count single multiplications, without count iterations.
    std::uint32_t factor = static_cast<std::uint32_t>(base);
    std::uint32_t power = 1;
    for (std::uint32_t n = count > 0 ? static_cast<std::uint32_t>(count) : 0u; n != 0; n >>= 1) {
        if (n & 1u)
            power *= factor;
        factor *= factor;
    }
    return static_cast<std::int32_t>(power);
}

namespace {

constexpr int MinBase = 11;
constexpr int MaxBase = 36;
constexpr char DigitChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

void Report(const MessageSink& sink, DialogKind kind, std::string_view text)
{
    if (sink)
        sink(kind, text);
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
    result.assign(begin, end);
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

void WriteDecimal(std::uint64_t value, std::string& result)
{
    char buffer[20];
    // The everyday value fits in 32 bits, whose decimal text is quicker to
    // write than that of 64.
    char* end = value <= std::numeric_limits<std::uint32_t>::max()
        ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value)).ptr
        : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    result.assign(buffer, end);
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

void BaseToDecimal(std::string_view number, int base, const MessageSink& sink, std::string& result)
{
    // The everyday number takes one pass from the left. A byte that is no
    // digit of the base starts the value afresh, so the value ends as that of
    // the suffix after the rightmost such byte: what the scan from the right
    // adds up.
    const std::size_t fits = DigitsIn64Bits[static_cast<std::size_t>(base)];
    const auto factor = static_cast<std::uint64_t>(base);
    std::uint64_t value = 0;
    std::size_t significant = 0; // digits since the value's first non-zero one
    bool stopped = false;
    std::size_t i = SkipZeros(number, 0);
    for (; i < number.size(); ++i) {
        const std::uint8_t digit = DigitValue(number[i]);
        if (digit >= base) {
            value = 0;
            significant = 0;
            stopped = true;
            continue;
        }
        // Wraps only on the digit that ends this path, whose value is dropped.
        value = value * factor + digit;
        significant += value != 0 ? 1 : 0;
        if (significant > fits)
            break;
    }
    if (i == number.size()) {
        if (stopped)
            Report(sink, DialogKind::Warning, Messages::DigitNotInBase);
        WriteDecimal(value, result);
        return;
    }

    // Too long for 64 bits so far: find where the digits of the base begin,
    // from the right, and let GMP take what follows the leading zeros.
    std::size_t start = number.size();
    while (start > 0 && DigitValue(number[start - 1]) < base)
        --start;
    if (start > 0)
        Report(sink, DialogKind::Warning, Messages::DigitNotInBase);
    std::string_view digits = number.substr(SkipZeros(number, start));
    if (digits.size() <= fits) {
        std::uint64_t small = 0;
        for (char c : digits)
            small = small * factor + DigitValue(c);
        WriteDecimal(small, result);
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

    const ReadIntegerResult readBase = ReadInteger(base);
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
