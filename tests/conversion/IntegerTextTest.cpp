// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversion/IntegerText.h"
#include "tests/support/DecimalText.h"

#include "InputName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- ReadInteger

struct ReadCase {
    std::string text;
    std::int32_t value;         // looked at only when the text is accepted
    std::int32_t errorPosition; // 0: accepted
};

// The rows come from the table that IntegerTextDigestTest reads as well, so a line added there
// runs through both suites.
class ReadIntegerTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadIntegerTest, ReadsValueOrStopsAtPosition)
{
    const ReadCase& row = GetParam();
    const ReadIntegerResult read = ReadInteger(row.text);
    EXPECT_EQ(read.errorPosition, row.errorPosition);
    // A refused row carries 0 as a filler value, so the value is compared only when the row
    // expects position 0.
    if (row.errorPosition == 0) {
        EXPECT_EQ(read.value, row.value);
    }
}

// The rows live in integer-reading.txt, which the command-line tool's model
// reads too. A row: a quoted text ("\xHH", "\t", "\\" and "\"" for other
// bytes), the value or "refused", the position, an optional "# comment".
std::vector<ReadCase> ReadCasesFromFile()
{
    // The macro must expand to a string literal, since the message below joins it to another
    // literal. GoogleTest calls this function while registering tests, so a throw here comes
    // before any test has run.
    std::ifstream file(CAMBIABASI_INTEGER_READING_TABLE);
    if (!file)
        throw std::runtime_error("cannot open " CAMBIABASI_INTEGER_READING_TABLE);
    std::vector<ReadCase> rows;
    std::string line;
    while (std::getline(file, line)) {
        // Only a "#" in the first column makes a comment line; an indented one reaches the check
        // below and throws.
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] != '"')
            throw std::runtime_error("a row must start with a quoted text: " + line);
        ReadCase row;
        std::size_t i = 1;
        // The escape branches move i past the escaped byte, so a \" inside the text does not end
        // the loop, only a bare quote does.
        for (; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] != '\\') {
                row.text += line[i];
            } else if (line.compare(i, 2, "\\x") == 0 && i + 3 < line.size()) {
                // For \x2B, i stands on the backslash, "2B" is read as 43, which is "+", and i +=
                // 3 lands on the "B" so that the loop's ++i steps past it. The size check before
                // guarantees that both digits are there.
                row.text += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else if (i + 1 < line.size()) {
                const char escaped = line[++i];
                row.text += escaped == 't' ? '\t' : escaped;
            }
        }
        // i stands on the closing quote here. If the line ran out first, i equals line.size() and
        // substr throws std::out_of_range.
        std::istringstream rest(line.substr(i + 1));
        std::string value;
        rest >> value >> row.errorPosition;
        // The stream fails when the value or the position is missing. Whatever follows the
        // position is left unread, which is what lets a row end in a comment.
        if (!rest)
            throw std::runtime_error("a row needs a value and a position: " + line);
        row.value = value == "refused" ? 0 : static_cast<std::int32_t>(std::stol(value));
        rows.push_back(std::move(row));
    }
    return rows;
}

// GoogleTest needs unique names within an instantiation, and these depend on the text alone, so
// the table may not hold the same text twice.
INSTANTIATE_TEST_SUITE_P(Table, ReadIntegerTest, testing::ValuesIn(ReadCasesFromFile()),
                         [](const auto& info) { return InputName(info.param.text); });

// The text is a view: nothing after its end may take part in the reading.
TEST(ReadIntegerView, StopsAtTheEndOfTheView)
{
    const std::string buffer = " -57$FFx";
    // Positions count from 1, and a text that ends too soon is refused one past its last
    // character: " " gives 2 and " -" gives 3, though the buffer goes on with digits.
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(0, 1)).errorPosition, 2);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(0, 2)).errorPosition, 3);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(0, 3)).value, -5);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(0, 4)).value, -57);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(4, 1)).errorPosition, 2);
    // "$F" must give 15; reading on into the next "F" would give 255, the result of the longer
    // view below.
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(4, 2)).value, 15);
    EXPECT_EQ(ReadInteger(std::string_view(buffer).substr(4, 3)).value, 255);
}

// --------------------------------------------------------- IntegerTextDigest

// What the digest keeps reads as the whole text does, whether the text comes
// in one piece or a byte at a time.
void ExpectDigestReadsAsWhole(const std::string& text)
{
    const ReadIntegerResult whole = ReadInteger(text);
    IntegerTextDigest once;
    once.Add(text);
    IntegerTextDigest bytes;
    // Each view points at the loop's own c, which is gone after the iteration, so Add has to take
    // the byte over before it returns.
    for (const char c : text)
        bytes.Add(std::string_view(&c, 1));
    for (const IntegerTextDigest* digest : {&once, &bytes}) {
        const std::string_view kept = digest->Text();
        EXPECT_LE(kept.size(), 15u);
        EXPECT_EQ(kept.empty(), text.empty());
        const ReadIntegerResult read = ReadInteger(kept);
        // Only acceptance is compared, not the position, because the kept text can be shorter than
        // the whole and an error may then sit elsewhere.
        EXPECT_EQ(read.errorPosition == 0, whole.errorPosition == 0) << "kept \"" << kept << '"';
        if (whole.errorPosition == 0) {
            EXPECT_EQ(read.value, whole.value);
        }
    }
}

class IntegerTextDigestTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IntegerTextDigestTest, ReadsAsTheWholeText)
{
    // Only the text of a row is used; the expected result comes from ReadInteger on the whole
    // text. That is why the LongTexts rows can all carry 0, 0, whether their text is accepted or
    // not.
    ExpectDigestReadsAsWhole(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerTextDigestTest, testing::ValuesIn(ReadCasesFromFile()),
                         [](const auto& info) { return InputName(info.param.text); });

// The runs the digest shortens, long, and the bytes past the last that count.
INSTANTIATE_TEST_SUITE_P(
    LongTexts, IntegerTextDigestTest,
    testing::Values(ReadCase{std::string(1000, ' '), 0, 0},
                    ReadCase{std::string(1000, ' ') + "-" + std::string(1000, '0') + "2147483648", 0, 0},
                    ReadCase{std::string(1000, '0') + "2147483647", 0, 0},
                    ReadCase{std::string(1000, '0') + "2147483648", 0, 0}, ReadCase{"+" + std::string(1000, '0'), 0, 0},
                    ReadCase{"$" + std::string(1000, '0') + "FFFFFFFF", 0, 0},
                    ReadCase{"$" + std::string(1000, '0') + "1FFFFFFFF", 0, 0},
                    ReadCase{"$" + std::string(1000, '0'), 0, 0},
                    ReadCase{"12345678901" + std::string(1000, '0'), 0, 0},
                    ReadCase{"1" + std::string(1000, ' '), 0, 0}, ReadCase{"00 " + std::string(1000, '0'), 0, 0},
                    ReadCase{"--" + std::string(1000, '0'), 0, 0}, ReadCase{" $" + std::string(1000, ' '), 0, 0}),
    [](const auto& info) { return InputName(info.param.text); });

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

    // A filled string shows that AppendIntegerText adds at the end and keeps what was there.
    std::string out = "prefix:";
    AppendIntegerText(out, row.value);
    EXPECT_EQ(out, "prefix:" + row.text);
}

// The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int. As a
// name, "-1000000000" becomes "Minus_1_0_times9".
INSTANTIATE_TEST_SUITE_P(Values, IntegerToTextTest,
                         testing::Values(TextCase{0, "0"}, TextCase{7, "7"}, TextCase{-7, "-7"}, TextCase{10, "10"},
                                         TextCase{-1000000000, "-1000000000"}, TextCase{2147483647, "2147483647"},
                                         TextCase{-2147483647 - 1, "-2147483648"}),
                         [](const auto& info) { return InputName(info.param.text); });

// Every value the reader accepts comes back as the text it was written as.
TEST(IntegerToText, ReadIntegerReadsItBack)
{
    // The step is 851981, which samples 5042 values from the lowest upwards. The counter has 64
    // bits because the last step goes beyond the 32-bit range before the loop ends.
    for (std::int64_t v = -2147483648LL; v <= 2147483647LL; v += 65537 * 13) {
        const auto value = static_cast<std::int32_t>(v);
        const ReadIntegerResult read = ReadInteger(IntegerToText(value));
        // ASSERT ends the test at the first mismatch, so one defect does not print thousands of
        // failures.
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
    // The counter is an int because a char cannot hold 256, the value that ends the loop. Where
    // char is signed, these bytes turn negative, 128 into -128, so a comparison that mishandles
    // the sign would show here.
    for (int byte = 128; byte <= 255; ++byte) {
        const auto c = static_cast<char>(byte);
        EXPECT_EQ(UpperCaseChar(c), c) << byte;
    }
    // Zero is checked apart because a string_view built from a literal ends at its first zero
    // byte.
    EXPECT_EQ(UpperCaseChar('\0'), '\0');
}

} // namespace
