// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversion/BaseConversion.h"

#include "conversion/DigitValue.h"
#include "conversion/IntegerText.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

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
// which need none of its other forms.
ReadIntegerResult ReadBaseText(std::string_view base)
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
// of assign, and the string's capacity is reused. The room is taken before the
// text changes, so that a failed allocation leaves result as it was.
void SetResult(std::string& result, const char* begin, const char* end)
{
    const auto length = static_cast<std::size_t>(end - begin);
    if (result.capacity() < length)
        result.reserve(length);
    result.clear();
    result.append(begin, length);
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

// GMP's memory. GMP aborts the process when its allocation function returns
// nothing; the engine's functions throw std::bad_alloc instead, which unwinds
// through GMP's frames to ConvertNumber's caller. That is sound with Debian's
// libgmp10: every function of it that can be on the stack when an allocation
// fails is C with unwind tables (the assembly routines without them are
// leaves that allocate nothing), and GMP keeps no state between calls that an
// interrupted call could leave half done. What it does leave is its temporary
// blocks, never freed, and an mpz_t in the middle of an operation; so during
// a conversion the blocks GMP takes are recorded per thread, and when the
// conversion is abandoned every block still recorded is freed, the mpz_t's
// with the rest.
struct GmpBlocks {
    std::vector<void*> live; // most recent last: GMP frees its temporaries in reverse order
};

thread_local GmpBlocks* trackedBlocks = nullptr;

// Where blocks records block, or nullptr.
void** Slot(GmpBlocks* blocks, void* block)
{
    if (blocks == nullptr)
        return nullptr;
    const auto at = std::find(blocks->live.rbegin(), blocks->live.rend(), block);
    return at == blocks->live.rend() ? nullptr : &*at;
}

void* GmpAllocate(std::size_t size)
{
    void* const block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    if (trackedBlocks != nullptr) {
        try {
            trackedBlocks->live.push_back(block);
        } catch (...) {
            std::free(block);
            throw;
        }
    }
    return block;
}

void* GmpReallocate(void* block, std::size_t, std::size_t newSize)
{
    void** const slot = Slot(trackedBlocks, block); // looked up while block is still valid
    void* const moved = std::realloc(block, newSize != 0 ? newSize : 1);
    if (moved == nullptr)
        throw std::bad_alloc(); // block is still GMP's, and still recorded
    if (slot != nullptr)
        *slot = moved;
    return moved;
}

void GmpFree(void* block, std::size_t)
{
    if (void** const slot = Slot(trackedBlocks, block)) {
        *slot = trackedBlocks->live.back();
        trackedBlocks->live.pop_back();
    }
    std::free(block);
}

// Blocks from before the functions were set, if any, were taken with malloc
// and are freed with free, as GMP's own functions would; nothing else in the
// program sets GMP's functions.
void UseThrowingGmpAllocation()
{
    static const bool set = [] {
        mp_set_memory_functions(GmpAllocate, GmpReallocate, GmpFree);
        return true;
    }();
    (void)set;
}

// Records GMP's blocks while it lives; unless Keep() was called, frees those
// still recorded when it ends.
class GmpScope {
public:
    GmpScope()
        : outer_(trackedBlocks)
    {
        blocks_.live.reserve(64);
        trackedBlocks = &blocks_;
    }
    ~GmpScope()
    {
        trackedBlocks = outer_;
        if (!kept_) {
            for (void* block : blocks_.live)
                std::free(block);
        }
    }
    GmpScope(const GmpScope&) = delete;
    GmpScope& operator=(const GmpScope&) = delete;

    // The work is done: what GMP still holds, it holds on purpose.
    void Keep() { kept_ = true; }

private:
    GmpBlocks blocks_;
    GmpBlocks* outer_;
    bool kept_ = false;
};

// Upper bounds from the count of digits in a base, at most 36: decimal digits
// (log10 36 < 1.5564) and bits (log2 36 < 5.17, so 6 a digit at most).
std::size_t DecimalDigitsAtMost(std::size_t digits, int base)
{
    const double exact = static_cast<double>(digits) * std::log10(static_cast<double>(base));
    return static_cast<std::size_t>(exact) + 2;
}

// digits holds only digits of base, none of them a leading zero, and more
// than 64 bits' worth. Returns the decimal text; has no effect on a throw.
std::string BigDigitsToDecimal(std::string_view digits, int base)
{
    UseThrowingGmpAllocation();
    // What the lengths give is taken before GMP starts: mpz_set_str wants a
    // NUL-terminated text, mpz_get_str a buffer of the decimal length and a
    // NUL, the value its limbs.
    std::string terminated(digits);
    std::string decimal(DecimalDigitsAtMost(digits.size(), base) + 1, '\0');
    GmpScope scope;
    mpz_t value;
    mpz_init2(value, static_cast<mp_bitcnt_t>(digits.size()) * std::bit_width(static_cast<unsigned>(base)));
    mpz_set_str(value, terminated.c_str(), base);
    std::string().swap(terminated); // not needed past this point: room for mpz_get_str's work
    mpz_get_str(decimal.data(), 10, value);
    mpz_clear(value);
    scope.Keep();
    decimal.resize(std::strlen(decimal.data()));
    return decimal;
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
    // the leading zeros after that may still be small, or need GMP. The
    // message comes once the result is ready and before it is written, so
    // that running out of memory on the way has sent no message.
    std::size_t start = number.size();
    while (start > 0 && DigitValue(number[start - 1]) < base)
        --start;
    const bool stopped = start > 0;
    std::string_view digits = number.substr(SkipZeros(number, start));
    if (digits.size() <= fits) {
        const std::uint64_t value = SmallValue(digits, base);
        if (stopped) {
            result.reserve(20); // the longest 64-bit value, so writing it takes nothing more
            Report(sink, DialogKind::Warning, Messages::DigitNotInBase);
        }
        WriteDecimal(value, result);
        return;
    }
    std::string decimal = BigDigitsToDecimal(digits, base);
    if (stopped)
        Report(sink, DialogKind::Warning, Messages::DigitNotInBase);
    result.swap(decimal);
}

} // namespace

ConversionBase ReadConversionBase(std::string_view base)
{
    if (base.empty())
        return {ConversionBase::State::Missing, 0};
    const ReadIntegerResult read = ReadBaseText(base);
    if (read.errorPosition != 0 || read.value < MinBase || read.value > MaxBase)
        return {ConversionBase::State::OutOfRange, 0};
    return {ConversionBase::State::Valid, read.value};
}

Outcome ConvertNumber(std::string_view number, const ConversionBase& base, ConversionMode mode, const MessageSink& sink,
                      std::string& result)
{
    // result is cleared only when the outcome is written, so number may be a
    // view of result's own text.
    if (number.empty()) {
        Report(sink, DialogKind::Error, Messages::NumberMissing);
        result.clear();
        return Outcome::NoResult;
    }

    if (base.state != ConversionBase::State::Valid) {
        if (base.state == ConversionBase::State::Missing)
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
        DecimalToBase(readNumber.value, base.value, result);
    } else {
        BaseToDecimal(number, base.value, sink, result);
    }
    return Outcome::Text;
}

Outcome ConvertNumber(std::string_view number, std::string_view base, ConversionMode mode, const MessageSink& sink,
                      std::string& result)
{
    // Reading the base has no effect, so doing it before the number is
    // looked at changes no outcome; base may be a view of result too.
    return ConvertNumber(number, ReadConversionBase(base), mode, sink, result);
}

std::optional<std::string> ConvertNumber(std::string_view number, std::string_view base, ConversionMode mode,
                                         const MessageSink& sink)
{
    std::string result;
    if (ConvertNumber(number, base, mode, sink, result) == Outcome::NoResult)
        return std::nullopt;
    return result;
}
