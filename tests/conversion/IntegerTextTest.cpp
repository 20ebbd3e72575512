// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversion/IntegerText.h"

#include "InputName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// ---------------------------------------------------------------- ReadInteger

struct ReadCase {
    std::string text;
    std::int32_t value;         // looked at only when the text is accepted
    std::int32_t errorPosition; // 0: accepted
};

class ReadIntegerTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadIntegerTest, ReadsValueOrStopsAtPosition)
{
    const ReadCase& row = GetParam();
    const ReadIntegerResult read = ReadInteger(row.text);
    EXPECT_EQ(read.errorPosition, row.errorPosition);
    if (row.errorPosition == 0) {
        EXPECT_EQ(read.value, row.value);
    }
}

constexpr std::int32_t Refused = 0;

INSTANTIATE_TEST_SUITE_P(
    Decimal, ReadIntegerTest,
    testing::Values(
        ReadCase{"", Refused, 1},
        ReadCase{" ", Refused, 2},
        ReadCase{"   ", Refused, 4},           // blanks only: one past the end
        ReadCase{"0", 0, 0},
        ReadCase{"-0", 0, 0},
        ReadCase{"+0", 0, 0},
        ReadCase{"00012", 12, 0},
        ReadCase{"  42", 42, 0},
        ReadCase{" -42", -42, 0},
        ReadCase{"42 ", Refused, 3},           // no trailing blank is skipped
        ReadCase{"- 42", Refused, 2},          // no blank after the sign
        ReadCase{"+-5", Refused, 2},           // one sign only
        ReadCase{"-", Refused, 2},
        ReadCase{"+", Refused, 2},
        ReadCase{" +", Refused, 3},
        ReadCase{"\t5", Refused, 1},           // only byte 32 counts as a blank
        ReadCase{"1.5", Refused, 2},
        ReadCase{"1,5", Refused, 2},
        ReadCase{"12a", Refused, 3},
        ReadCase{"x", Refused, 1},
        ReadCase{"1\xB2", Refused, 2},         // superscript two is no digit
        ReadCase{"\xA0" "5", Refused, 1},      // nor is a no-break space a blank
        ReadCase{std::string("1\0", 2), Refused, 2}, // a NUL byte does not end the text
        ReadCase{"2147483647", 2147483647, 0},
        ReadCase{"2147483648", Refused, 11},   // too big, found at the end
        ReadCase{"2147483650", Refused, 10},   // too big, found before the last digit
        ReadCase{"4294967296", Refused, 10},   // would wrap a 32-bit magnitude
        ReadCase{"99999999999", Refused, 10},
        ReadCase{"99999999999x", Refused, 10}, // the overflow comes before the letter
        ReadCase{"-2147483648", -2147483648, 0},
        ReadCase{"-2147483649", Refused, 12},
        ReadCase{"+2147483648", Refused, 12},
        ReadCase{"0000000002147483647", 2147483647, 0},
        ReadCase{"-0000000002147483648", -2147483648, 0}),
    [](const auto& info) { return InputName(info.param.text); });

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ReadIntegerTest,
    testing::Values(
        ReadCase{"$ff", 255, 0},
        ReadCase{"$FF", 255, 0},
        ReadCase{"$fFfF", 65535, 0},
        ReadCase{"  $10", 16, 0},
        ReadCase{"$7FFFFFFF", 2147483647, 0},
        ReadCase{"$80000000", -2147483648, 0},
        ReadCase{"$FFFFFFFF", -1, 0},
        ReadCase{"$0FFFFFFFF", -1, 0},         // leading zeros do not count
        ReadCase{"$000000001", 1, 0},
        ReadCase{"$100000000", Refused, 10},   // a ninth significant digit
        ReadCase{"$1FFFFFFFF", Refused, 10},
        ReadCase{"$", Refused, 2},             // no digit after the mark
        ReadCase{" $", Refused, 3},
        ReadCase{"$ 1", Refused, 2},
        ReadCase{"$G", Refused, 2},
        ReadCase{"$1G", Refused, 3},
        ReadCase{"$1g", Refused, 3},
        ReadCase{"-$10", Refused, 2},
        ReadCase{"+$10", Refused, 2},
        ReadCase{"$-10", Refused, 2},
        ReadCase{"$$1", Refused, 2}),
    [](const auto& info) { return InputName(info.param.text); });

// The text is a view: nothing after its end may take part in the reading.
TEST(ReadIntegerView, StopsAtTheEndOfTheView)
{
    const std::string buffer = " -57$FFx";
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(0, 1)).errorPosition, 2);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(0, 2)).errorPosition, 3);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(0, 3)).value, -5);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(0, 4)).value, -57);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(4, 1)).errorPosition, 2);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(4, 2)).value, 15);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(4, 3)).value, 255);
}

// ------------------------------------------------------------- IntegerToText

struct TextCase {
    std::int32_t value;
    std::string text;
};

class IntegerToTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(IntegerToTextTest, WritesDecimalText)
{
    const TextCase& row = GetParam();
    EXPECT_EQ(IntegerToText(row.value), row.text);

    std::string out = "prefix:";
    AppendIntegerText(out, row.value);
    EXPECT_EQ(out, "prefix:" + row.text);
}

INSTANTIATE_TEST_SUITE_P(Values, IntegerToTextTest,
                         testing::Values(TextCase{0, "0"}, TextCase{7, "7"}, TextCase{-7, "-7"},
                                         TextCase{10, "10"}, TextCase{-1000000000, "-1000000000"},
                                         TextCase{2147483647, "2147483647"},
                                         TextCase{-2147483647 - 1, "-2147483648"}),
                         [](const auto& info) { return InputName(info.param.text); });

// Every value the reader accepts comes back as the text it was written as.
TEST(IntegerToText, ReadIntegerReadsItBack)
{
    for (std::int64_t v = -2147483648LL; v <= 2147483647LL; v += 65537 * 13) {
        const auto value = static_cast<std::int32_t>(v);
        const ReadIntegerResult read = ReadInteger(IntegerToText(value));
        ASSERT_EQ(read.errorPosition, 0) << value;
        ASSERT_EQ(read.value, value);
    }
}

// ------------------------------------------------------------- UpperCaseChar

TEST(UpperCaseChar, LowerCaseLettersBecomeCapitals)
{
    EXPECT_EQ(UpperCaseChar('a'), 'A');
    EXPECT_EQ(UpperCaseChar('m'), 'M');
    EXPECT_EQ(UpperCaseChar('z'), 'Z');
}

TEST(UpperCaseChar, EveryOtherByteStaysAsItIs)
{
    // Capitals, digits, signs, the neighbours of "a".."z" (96 "`", 123 "{"),
    // and the whole upper half of the code page, accented letters among them.
    for (char c : std::string_view("AZ5$`{@[ \t"))
        EXPECT_EQ(UpperCaseChar(c), c) << static_cast<int>(c);
    for (int byte = 128; byte <= 255; ++byte) {
        const auto c = static_cast<char>(byte);
        EXPECT_EQ(UpperCaseChar(c), c) << byte;
    }
    EXPECT_EQ(UpperCaseChar('\0'), '\0');
}

} // namespace
