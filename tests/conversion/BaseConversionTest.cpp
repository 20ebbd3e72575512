// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversion/BaseConversion.h"
#include "tests/support/DecimalText.h"

#include "InputName.h"
#include "MemoryCap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CAMBIABASI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAMBIABASI_ASAN 1
#endif
#endif

namespace {

// ------------------------------------------------------------- ConvertNumber

struct Message {
    DialogKind kind;
    std::string text;
    bool operator==(const Message&) const = default;
};

void PrintTo(const Message& m, std::ostream* os)
{
    *os << DialogCaption(m.kind) << ": \"" << m.text << '"';
}

// Runs one conversion and records what the sink saw, and what the result
// text held at that moment, so a test can tell the message came first.
struct Conversion {
    std::vector<Message> messages;
    std::vector<std::string> resultWhenMessaged;
    Outcome outcome{};
    std::string result;

    static constexpr std::string_view Untouched = "untouched";

    Conversion(std::string_view number, std::string_view base, ConversionMode mode)
        : result(Untouched)
    {
        const MessageSink sink = [this](DialogKind kind, std::string_view text) {
            messages.push_back({kind, std::string(text)});
            resultWhenMessaged.push_back(result);
        };
        outcome = ConvertNumber(number, base, mode, sink, result);
    }
};

// The messages the user reads, word for word: the rows below expect these
// literal texts, so an edit to the program's texts fails them.
const Message NumberMissing{DialogKind::Error, "Hai dimenticato di inserire il numero"};
const Message BaseMissing{DialogKind::Error, "Sei pregato di inserire la base"};
const Message BaseOutOfRange{DialogKind::Warning, "Inserisci una base compresa tra 11 e 36"};
const Message NumberInvalid{DialogKind::Error, "Hai sbagliato ad inserire il numero"};
const Message DigitNotInBase{DialogKind::Warning, "Numero non conforme alla base!"};

struct ConversionCase {
    std::string number;
    std::string base;
    std::optional<Message> message;
    std::optional<std::string> outcome; // nullopt: no result
};

void ExpectConversion(const ConversionCase& row, ConversionMode mode)
{
    const Conversion run(row.number, row.base, mode);
    if (row.message) {
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_EQ(run.messages[0], *row.message);
        EXPECT_EQ(run.resultWhenMessaged[0], Conversion::Untouched) << "the message must come before the outcome";
    } else {
        EXPECT_TRUE(run.messages.empty()) << run.messages.front().text;
    }
    if (row.outcome) {
        EXPECT_EQ(run.outcome, Outcome::Text);
        EXPECT_EQ(run.result, *row.outcome);
    } else {
        EXPECT_EQ(run.outcome, Outcome::NoResult);
    }

    // The one-at-a-time overload agrees.
    const std::optional<std::string> single = ConvertNumber(row.number, row.base, mode, nullptr);
    EXPECT_EQ(single, row.outcome);
}

void PrintTo(const ConversionCase& row, std::ostream* os)
{
    *os << "number \"" << row.number << "\", base \"" << row.base << '"';
}

std::string CaseName(const ConversionCase& row)
{
    return InputName(row.number) + "_base_" + InputName(row.base);
}

// The checks before the direction matters, in their order: same outcome in
// both directions.
class ConversionChecksTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionChecksTest, InBothDirections)
{
    ExpectConversion(GetParam(), ConversionMode::DecimalToBase);
    ExpectConversion(GetParam(), ConversionMode::BaseToDecimal);
}

INSTANTIATE_TEST_SUITE_P(Checks, ConversionChecksTest,
                         testing::Values(
                             // the number is checked first, before the base is looked at
                             ConversionCase{"", "", NumberMissing, std::nullopt},
                             ConversionCase{"", "16", NumberMissing, std::nullopt},
                             ConversionCase{"", "abc", NumberMissing, std::nullopt},
                             // then the base
                             ConversionCase{"5", "", BaseMissing, ""},
                             ConversionCase{"5", "10", BaseOutOfRange, ""}, // just below the range
                             ConversionCase{"5", "37", BaseOutOfRange, ""}, // just above it
                             ConversionCase{"5", "0", BaseOutOfRange, ""},
                             ConversionCase{"5", "-16", BaseOutOfRange, ""}, // read, but negative
                             ConversionCase{"5", "abc", BaseOutOfRange, ""},
                             ConversionCase{"5", " ", BaseOutOfRange, ""}, // blank is not empty
                             ConversionCase{"5", "16 ", BaseOutOfRange, ""},
                             ConversionCase{"5", "$25", BaseOutOfRange, ""},        // 37 in hexadecimal
                             ConversionCase{"5", "4294967312", BaseOutOfRange, ""}, // 16 modulo 2^32
                             // a number that is no number at all still waits for a good base
                             ConversionCase{"x", "", BaseMissing, ""}, ConversionCase{"x", "99", BaseOutOfRange, ""}),
                         [](const auto& info) { return CaseName(info.param); });

class DecimalToBaseTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(DecimalToBaseTest, Converts)
{
    ExpectConversion(GetParam(), ConversionMode::DecimalToBase);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DecimalToBaseTest,
    testing::Values(ConversionCase{"255", "16", std::nullopt, "FF"}, ConversionCase{"255", "$10", std::nullopt, "FF"},
                    ConversionCase{"255", " 16", std::nullopt, "FF"}, ConversionCase{"$FF", "16", std::nullopt, "FF"},
                    ConversionCase{" +255", "16", std::nullopt, "FF"},
                    ConversionCase{"1000", "20", std::nullopt, "2A0"}, ConversionCase{"10", "11", std::nullopt, "A"},
                    ConversionCase{"10", "+0011", std::nullopt, "A"}, ConversionCase{"10", "  $B", std::nullopt, "A"},
                    ConversionCase{"35", "36", std::nullopt, "Z"}, ConversionCase{"36", "36", std::nullopt, "10"},
                    ConversionCase{"2147483647", "36", std::nullopt, "ZIK0ZJ"},
                    ConversionCase{"2147483647", "11", std::nullopt, "A02220281"},
                    ConversionCase{"0", "16", std::nullopt, "0"}, // not the empty text
                    ConversionCase{"-0", "16", std::nullopt, "0"}, ConversionCase{"00000", "36", std::nullopt, "0"}),
    [](const auto& info) { return CaseName(info.param); });

// A negative number is "-" and the digits of its magnitude.
INSTANTIATE_TEST_SUITE_P(Negatives, DecimalToBaseTest,
                         testing::Values(ConversionCase{"-255", "16", std::nullopt, "-FF"},
                                         ConversionCase{"-1", "11", std::nullopt, "-1"},
                                         ConversionCase{"-35", "36", std::nullopt, "-Z"},
                                         ConversionCase{"-36", "36", std::nullopt, "-10"},
                                         ConversionCase{"$FFFFFFFF", "16", std::nullopt, "-1"},
                                         ConversionCase{"$80000000", "16", std::nullopt, "-80000000"},
                                         ConversionCase{"-2147483648", "16", std::nullopt, "-80000000"},
                                         ConversionCase{"-2147483648", "36", std::nullopt, "-ZIK0ZK"},
                                         ConversionCase{"-2147483647", "11", std::nullopt, "-A02220281"}),
                         [](const auto& info) { return CaseName(info.param); });

INSTANTIATE_TEST_SUITE_P(
    Refused, DecimalToBaseTest,
    testing::Values(ConversionCase{" ", "16", NumberInvalid, ""}, ConversionCase{"255 ", "16", NumberInvalid, ""},
                    ConversionCase{"12a", "16", NumberInvalid, ""},
                    ConversionCase{"FF", "16", NumberInvalid, ""}, // digits of the base are not decimal
                    ConversionCase{"2147483648", "16", NumberInvalid, ""},
                    ConversionCase{"-2147483649", "16", NumberInvalid, ""},
                    ConversionCase{"$100000000", "16", NumberInvalid, ""}),
    [](const auto& info) { return CaseName(info.param); });

class BaseToDecimalTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(BaseToDecimalTest, Converts)
{
    ExpectConversion(GetParam(), ConversionMode::BaseToDecimal);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BaseToDecimalTest,
    testing::Values(ConversionCase{"FF", "16", std::nullopt, "255"}, ConversionCase{"ff", "16", std::nullopt, "255"},
                    ConversionCase{"ff", "$10", std::nullopt, "255"}, ConversionCase{"fF", "16", std::nullopt, "255"},
                    ConversionCase{"zz", "36", std::nullopt, "1295"},
                    ConversionCase{"ZIK0ZJ", "36", std::nullopt, "2147483647"},
                    ConversionCase{"A", "11", std::nullopt, "10"}, ConversionCase{"0", "11", std::nullopt, "0"},
                    ConversionCase{"0000", "11", std::nullopt, "0"},
                    ConversionCase{"000000000001", "36", std::nullopt, "1"},
                    ConversionCase{"A02220281", "11", std::nullopt, "2147483647"}),
    [](const auto& info) { return CaseName(info.param); });

// The scan from the right stops at the first byte that is no digit of the
// base; the result is the value of what lies to its right.
INSTANTIATE_TEST_SUITE_P(
    StoppedScan, BaseToDecimalTest,
    testing::Values(ConversionCase{" ", "16", DigitNotInBase, "0"},
                    ConversionCase{"B", "11", DigitNotInBase, "0"}, // a letter beyond the base
                    ConversionCase{"b", "11", DigitNotInBase, "0"}, ConversionCase{"G1", "16", DigitNotInBase, "1"},
                    ConversionCase{"1G", "16", DigitNotInBase, "0"}, ConversionCase{"1.5", "16", DigitNotInBase, "5"},
                    ConversionCase{"-10", "16", DigitNotInBase, "16"}, // no sign in this direction
                    ConversionCase{"$10", "16", DigitNotInBase, "16"}, // nor the "$" form
                    ConversionCase{" 10", "16", DigitNotInBase, "16"}, // nor leading blanks
                    ConversionCase{"10 ", "16", DigitNotInBase, "0"}, ConversionCase{"1-1", "16", DigitNotInBase, "1"},
                    ConversionCase{"Z.Z.Z", "36", DigitNotInBase, "35"}, // only one message
                    ConversionCase{"\xC0"
                                   "1",
                                   "36", DigitNotInBase, "1"}, // accented capital
                    ConversionCase{"\xE0"
                                   "1",
                                   "36", DigitNotInBase, "1"}, // accented small letter
                    ConversionCase{std::string("\0"
                                               "7",
                                               2),
                                   "36", DigitNotInBase, "7"}),
    [](const auto& info) { return CaseName(info.param); });

// Values beyond 32 bits are exact. Expected values computed with python3,
// str(int(text, base)); the rows straddle the point where 64 bits stop
// sufficing in bases 11, 16 and 36.
INSTANTIATE_TEST_SUITE_P(
    Exact, BaseToDecimalTest,
    testing::Values(
        ConversionCase{"80000000", "16", std::nullopt, "2147483648"},
        ConversionCase{"FFFFFFFF", "16", std::nullopt, "4294967295"},
        ConversionCase{"100000000", "16", std::nullopt, "4294967296"},
        ConversionCase{std::string(15, 'F'), "16", std::nullopt, "1152921504606846975"},
        ConversionCase{std::string(16, 'F'), "16", std::nullopt, "18446744073709551615"},
        ConversionCase{"1" + std::string(16, '0'), "16", std::nullopt, "18446744073709551616"},
        ConversionCase{std::string(18, 'A'), "11", std::nullopt, "5559917313492231480"},
        ConversionCase{"1" + std::string(18, '0'), "11", std::nullopt, "5559917313492231481"},
        ConversionCase{std::string(19, 'A'), "11", std::nullopt, "61159090448414546290"},
        ConversionCase{std::string(12, 'Z'), "36", std::nullopt, "4738381338321616895"},
        ConversionCase{"1" + std::string(12, '0'), "36", std::nullopt, "4738381338321616896"},
        ConversionCase{std::string(13, 'z'), "36", std::nullopt, "170581728179578208255"},
        // leading zeros do not make a small value big
        ConversionCase{std::string(50, '0') + "FF", "16", std::nullopt, "255"},
        ConversionCase{std::string(50, '0') + std::string(16, 'F'), "16", std::nullopt, "18446744073709551615"},
        ConversionCase{std::string(50, '0'), "16", std::nullopt, "0"},
        ConversionCase{
            std::string(200, 'Z'), "36", std::nullopt,
            "182179771682187282513946871240893712673389715281747606674596975493339599720905327003028267800766"
            "283867331479599455916367452421574456059646801054954062150177042349998869907885947439947961712484"
            "067309738073652485056311556920850878594283008099992731076250733948404739350551934565743979678824"
            "151197232629947748581375"},
        ConversionCase{
            "1" + std::string(100, '0'), "11", std::nullopt,
            "137806123398222701841183371720896367762643312000384664331464775521549852095523076769401159497458"
            "526446001"},
        // the partial value after the message is exact too
        ConversionCase{"G" + std::string(16, 'F'), "16", DigitNotInBase, "18446744073709551615"},
        ConversionCase{"-" + std::string(30, 'Z'), "36", DigitNotInBase,
                       "48873677980689257489322752273774603865660850175"},
        // a long run that the stop leaves behind counts for nothing
        ConversionCase{std::string(30, 'Z') + "-5", "36", DigitNotInBase, "5"},
        ConversionCase{std::string(30, 'Z') + ".0000", "36", DigitNotInBase, "0"},
        ConversionCase{std::string(30, '0') + "$" + std::string(30, '0') + "7", "36", DigitNotInBase, "7"}),
    [](const auto& info) { return CaseName(info.param); });

// Every byte as a one-character number in every base: "0".."9" and the
// letters of either case below the base are digits, everything else stops the
// scan, so the byte-to-digit mapping has no hole and no stray entry.
TEST(BaseToDecimalDigits, EveryByteInEveryBase)
{
    for (int base = 11; base <= 36; ++base) {
        const std::string baseText = std::to_string(base);
        for (int byte = 0; byte <= 255; ++byte) {
            int value = -1;
            if (byte >= '0' && byte <= '9')
                value = byte - '0';
            else if (byte >= 'A' && byte <= 'Z')
                value = byte - 'A' + 10;
            else if (byte >= 'a' && byte <= 'z')
                value = byte - 'a' + 10;
            const bool digit = value >= 0 && value < base;

            const std::string number(1, static_cast<char>(byte));
            const Conversion run(number, baseText, ConversionMode::BaseToDecimal);
            SCOPED_TRACE("byte " + std::to_string(byte) + ", base " + baseText);
            EXPECT_EQ(run.messages.size(), digit ? 0u : 1u);
            EXPECT_EQ(run.result, digit ? std::to_string(value) : "0");
        }
    }
}

// A million characters: zeros before a 1, the same behind a "-" that stops
// the scan only at the very first byte, and a power of 36 for GMP.
TEST(BaseToDecimalLong, MillionCharacterTexts)
{
    std::string number(1'000'000, '0');
    number.back() = '1';
    const Conversion plain(number, "36", ConversionMode::BaseToDecimal);
    EXPECT_TRUE(plain.messages.empty());
    EXPECT_EQ(plain.result, "1");

    number.front() = '-';
    const Conversion stopped(number, "36", ConversionMode::BaseToDecimal);
    ASSERT_EQ(stopped.messages.size(), 1u);
    EXPECT_EQ(stopped.messages[0], DigitNotInBase);
    EXPECT_EQ(stopped.result, "1");

    // 36^999999: its length and leading digits computed with python3's
    // decimal module at 80 digits of precision; a power of 36 ends in 6.
    number.front() = '1';
    number.back() = '0';
    const Conversion big(number, "36", ConversionMode::BaseToDecimal);
    EXPECT_TRUE(big.messages.empty());
    EXPECT_EQ(big.result.size(), 1'556'301u);
    EXPECT_EQ(big.result.substr(0, 20), "87996375949797463731");
    EXPECT_EQ(big.result.back(), '6');
}

// Every accepted 32-bit value goes to each base and back unchanged.
std::vector<std::int32_t> SampledValues()
{
    std::set<std::int32_t> values{
        std::numeric_limits<std::int32_t>::min(),     std::numeric_limits<std::int32_t>::min() + 1, -1, 0, 1,
        std::numeric_limits<std::int32_t>::max() - 1, std::numeric_limits<std::int32_t>::max()};
    // Powers of every base, and their neighbours, where the digit count changes.
    for (std::int64_t base = 2; base <= 36; ++base) {
        for (std::int64_t power = base; power <= std::numeric_limits<std::int32_t>::max(); power *= base) {
            for (std::int64_t v : {power - 1, power, power + 1}) {
                if (v <= std::numeric_limits<std::int32_t>::max()) {
                    values.insert(static_cast<std::int32_t>(v));
                    values.insert(static_cast<std::int32_t>(-v));
                }
            }
        }
    }
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 2000; ++i)
        values.insert(any(random));
    return {values.begin(), values.end()};
}

TEST(RoundTrip, EverySampledValueThroughEveryBase)
{
    const std::vector<std::int32_t> values = SampledValues();
    std::string digits;
    std::string back;
    for (int base = 11; base <= 36; ++base) {
        const std::string baseText = std::to_string(base);
        for (std::int32_t value : values) {
            SCOPED_TRACE(std::to_string(value) + " in base " + baseText);
            ASSERT_EQ(ConvertNumber(IntegerToText(value), baseText, ConversionMode::DecimalToBase, nullptr, digits),
                      Outcome::Text);
            ASSERT_FALSE(digits.empty());
            // Most significant digit first and no leading zero, except 0 itself.
            ASSERT_TRUE(digits == "0" || (digits[0] != '0' && digits.substr(0, 2) != "-0")) << digits;

            // The "-" is no digit going back, so the magnitude goes alone.
            const bool negative = value < 0;
            ASSERT_EQ(digits[0] == '-', negative) << digits;
            int messages = 0;
            const MessageSink count = [&messages](DialogKind, std::string_view) { ++messages; };
            ConvertNumber(std::string_view(digits).substr(negative ? 1 : 0), baseText, ConversionMode::BaseToDecimal,
                          count, back);
            EXPECT_EQ(messages, 0) << digits;
            const auto bits = static_cast<std::uint32_t>(value);
            EXPECT_EQ(back, std::to_string(negative ? 0u - bits : bits)) << digits;
        }
    }
}

// The CLI reuses one result string and may hand in views of its own buffers;
// result is written only once number and base have been read.
TEST(ConvertNumberResult, MayAliasItsInputs)
{
    std::string buffer = "FF";
    EXPECT_EQ(ConvertNumber(buffer, "16", ConversionMode::BaseToDecimal, nullptr, buffer), Outcome::Text);
    EXPECT_EQ(buffer, "255");
    EXPECT_EQ(ConvertNumber(buffer, "16", ConversionMode::DecimalToBase, nullptr, buffer), Outcome::Text);
    EXPECT_EQ(buffer, "FF");
    buffer = std::string(40, 'Z');
    EXPECT_EQ(ConvertNumber(buffer, "36", ConversionMode::BaseToDecimal, nullptr, buffer), Outcome::Text);
    EXPECT_EQ(buffer, "178689910246017054531432477289437798228285773001601743140683775");
}

// A caller may pass no sink: the messages go nowhere, the outcome stays.
TEST(ConvertNumberResult, WithoutASink)
{
    std::string result = "old";
    EXPECT_EQ(ConvertNumber("", "16", ConversionMode::BaseToDecimal, nullptr, result), Outcome::NoResult);
    EXPECT_EQ(ConvertNumber("G1", "16", ConversionMode::BaseToDecimal, nullptr, result), Outcome::Text);
    EXPECT_EQ(result, "1");
}

// ------------------------------------------------------ Running out of memory

struct CappedConversion {
    bool threw = false;
    std::vector<Message> messages;
    std::string result = "previous";
};

CappedConversion ConvertUnderCap(const std::string& number, std::size_t room)
{
    CappedConversion run;
    const MessageSink sink = [&run](DialogKind kind, std::string_view text) {
        run.messages.push_back({kind, std::string(text)});
    };
    {
        const AddressSpaceCap cap(room);
        if (!cap.Set())
            ADD_FAILURE() << "the address space could not be capped";
        try {
            ConvertNumber(number, "36", ConversionMode::BaseToDecimal, sink, run.result);
        } catch (const std::bad_alloc&) {
            run.threw = true;
        }
    }
    return run;
}

// At most how many bytes ConvertNumber allocates, all at once, to convert
// a base-36 number of `digits` bytes to base 10: the terminated copy, the
// decimal text (log10 36 < 1.5564 digits a digit), and GMP's own peak while
// it reads and writes, the value's limbs (6 bits a digit) included. That
// peak was measured at 3.1 to 7.2 times the limbs' bytes for 5,000 to
// 10,000,000 digits in bases 11, 16 and 36.
std::size_t BaseToDecimalMemoryNeed(std::size_t digits)
{
    constexpr double GmpPeakPerLimbByte = 8;
    const double length = static_cast<double>(digits);
    const double decimalDigits = length * 1.5564 + 2;
    const double limbBytes = length * 6 / 8 + 64;
    return static_cast<std::size_t>((length + 1) + (decimalDigits + 1) + limbBytes * GmpPeakPerLimbByte);
}

// The sanitizers' allocator cannot run under an address-space cap (it maps
// memory of its own on the way and stops the process when it cannot), so
// these tests run in the plain build; the command line's test reaches the
// same path in the sanitizer build through a limit of its allocator.
#ifdef CAMBIABASI_ASAN
#define SKIP_UNDER_SANITIZER() GTEST_SKIP() << "no address-space cap under the sanitizers"
#else
#define SKIP_UNDER_SANITIZER()                                                                                         \
    do {                                                                                                               \
        if (const char* why = NoMemoryCap())                                                                           \
            GTEST_SKIP() << why;                                                                                       \
    } while (false)
#endif

// 300,000 base-36 digits (GMP's temporaries then come from mmap, which the
// cap governs exactly) behind a byte that stops the scan, so that a message
// is due too. Under caps from nothing to more than the conversion needs,
// each run either converts exactly or throws std::bad_alloc having sent no
// message and left the result as it was; the runs in between stop inside
// GMP, and every block GMP held then is freed.
TEST(ConvertNumberMemory, RunningOutHasNoEffect)
{
    SKIP_UNDER_SANITIZER();
    std::mt19937 random(36);
    std::string number(300'001, '0');
    for (char& c : number)
        c = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[random() % 36];
    number[0] = '.';
    number[1] = 'Z';
    std::string expected;
    ConvertNumber(number, "36", ConversionMode::BaseToDecimal, nullptr, expected);

    const std::size_t need = BaseToDecimalMemoryNeed(number.size());
    const std::size_t heapBefore = HeapInUse();
    int threw = 0;
    int converted = 0;
    for (std::size_t room = 0; room <= need + need / 2; room += need / 12) {
        const CappedConversion run = ConvertUnderCap(number, room);
        if (run.threw) {
            ++threw;
            EXPECT_TRUE(run.messages.empty()) << "room " << room;
            EXPECT_EQ(run.result, "previous") << "room " << room;
        } else {
            ++converted;
            ASSERT_EQ(run.messages.size(), 1u) << "room " << room;
            EXPECT_EQ(run.messages[0], DigitNotInBase);
            EXPECT_EQ(run.result, expected) << "room " << room;
        }
    }
    EXPECT_GT(threw, 0);
    EXPECT_GT(converted, 0);
    EXPECT_EQ(HeapInUse(), heapBefore) << "blocks left behind by abandoned conversions";
}

// BaseToDecimalMemoryNeed is enough: under a cap of exactly that much, numbers
// of every size in the slowest bases convert.
TEST(ConvertNumberMemory, TheNeedSuffices)
{
    SKIP_UNDER_SANITIZER();
    for (const std::size_t length : {100'000u, 1'000'000u}) {
        std::string number(length, 'Z');
        const std::size_t need = BaseToDecimalMemoryNeed(length);
        SCOPED_TRACE(std::to_string(length) + " digits, need " + std::to_string(need));
        const CappedConversion run = ConvertUnderCap(number, need);
        EXPECT_FALSE(run.threw);
        EXPECT_GT(run.result.size(), length);
    }
}

} // namespace
