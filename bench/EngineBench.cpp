// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine against the fastest code that does the same job without its
// rules: std::from_chars/std::to_chars for 32-bit values, bare GMP for texts
// of a million digits. Each pair runs on the same inputs in the same process,
// so scripts/bench can state every figure as a ratio that the load of the
// machine cancels out of.

#include "conversion/BaseConversion.h"
#include "tests/support/DecimalText.h"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kValues = 4096;
constexpr std::size_t kBigDigits = 1'000'000;

const MessageSink kIgnoreMessages = [](DialogKind, std::string_view) {};

std::vector<std::uint32_t> RandomValues()
{
    std::mt19937 random(20261215);
    std::vector<std::uint32_t> values(kValues);
    for (auto& value : values)
        value = random();
    return values;
}

// The pseudo-random values as signed decimal texts, the DecimalToBase input.
const std::vector<std::string>& DecimalTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const std::uint32_t value : RandomValues()) {
            char buffer[16];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int32_t>(value)).ptr;
            out.emplace_back(buffer, end);
        }
        return out;
    }();
    return texts;
}

// The same values, unsigned, as upper-case texts in the base: the
// BaseToDecimal input.
std::vector<std::string> BaseTexts(int base)
{
    std::vector<std::string> out;
    for (const std::uint32_t value : RandomValues()) {
        char buffer[40];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr;
        for (char* c = buffer; c != end; ++c)
            *c = UpperCaseChar(*c);
        out.emplace_back(buffer, end);
    }
    return out;
}

std::string BaseTextArgument(int base)
{
    return std::to_string(base);
}

void ConvertNumberDecimalToBase(benchmark::State& state)
{
    const int base = static_cast<int>(state.range(0));
    const std::string baseText = BaseTextArgument(base);
    const auto& texts = DecimalTexts();
    std::string result;
    for (auto _ : state) {
        for (const auto& text : texts) {
            ConvertNumber(text, baseText, ConversionMode::DecimalToBase, kIgnoreMessages, result);
            benchmark::DoNotOptimize(result.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void CharConvDecimalToBase(benchmark::State& state)
{
    const int base = static_cast<int>(state.range(0));
    const auto& texts = DecimalTexts();
    char buffer[40];
    for (auto _ : state) {
        for (const auto& text : texts) {
            std::int32_t value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            auto end = std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr;
            // to_chars writes lower-case letters; the engine writes upper-case.
            // Branch-free, as a branch would mispredict on random digits.
            for (char* c = buffer; c != end; ++c)
                *c = static_cast<char>(*c - (*c >= 'a') * 32);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void ConvertNumberBaseToDecimal(benchmark::State& state)
{
    const int base = static_cast<int>(state.range(0));
    const std::string baseText = BaseTextArgument(base);
    const auto texts = BaseTexts(base);
    std::string result;
    for (auto _ : state) {
        for (const auto& text : texts) {
            ConvertNumber(text, baseText, ConversionMode::BaseToDecimal, kIgnoreMessages, result);
            benchmark::DoNotOptimize(result.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void CharConvBaseToDecimal(benchmark::State& state)
{
    const int base = static_cast<int>(state.range(0));
    const auto texts = BaseTexts(base);
    char buffer[24];
    for (auto _ : state) {
        for (const auto& text : texts) {
            std::uint32_t value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value, base);
            std::to_chars(buffer, buffer + sizeof buffer, value);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

// A million base-36 digits, the first not zero.
const std::string& BigBase36Text()
{
    static const std::string text = [] {
        static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::mt19937 random(36);
        std::string out(kBigDigits, '0');
        for (auto& c : out)
            c = kDigits[random() % 36];
        out[0] = 'Z';
        return out;
    }();
    return text;
}

// "000...01", a million characters.
const std::string& LeadingZerosText()
{
    static const std::string text = std::string(kBigDigits - 1, '0') + "1";
    return text;
}

void ConvertNumberBig(benchmark::State& state, const std::string& text)
{
    std::string result;
    for (auto _ : state) {
        ConvertNumber(text, "36", ConversionMode::BaseToDecimal, kIgnoreMessages, result);
        benchmark::DoNotOptimize(result.data());
    }
}

// What any exact conversion has to do at least: GMP's own text in, text out.
void GmpBig(benchmark::State& state, const std::string& text)
{
    mpz_t value;
    mpz_init(value);
    std::string result;
    for (auto _ : state) {
        mpz_set_str(value, text.c_str(), 36);
        result.resize(mpz_sizeinbase(value, 10) + 2);
        mpz_get_str(result.data(), 10, value);
        benchmark::DoNotOptimize(result.data());
    }
    mpz_clear(value);
}

void ConvertNumberBigBase36(benchmark::State& state)
{
    ConvertNumberBig(state, BigBase36Text());
}
void GmpBigBase36(benchmark::State& state)
{
    GmpBig(state, BigBase36Text());
}
void ConvertNumberLeadingZeros(benchmark::State& state)
{
    ConvertNumberBig(state, LeadingZerosText());
}
void GmpLeadingZeros(benchmark::State& state)
{
    GmpBig(state, LeadingZerosText());
}

} // namespace

BENCHMARK(ConvertNumberDecimalToBase)->Arg(16)->Arg(36);
BENCHMARK(CharConvDecimalToBase)->Arg(16)->Arg(36);
BENCHMARK(ConvertNumberBaseToDecimal)->Arg(16)->Arg(36);
BENCHMARK(CharConvBaseToDecimal)->Arg(16)->Arg(36);
BENCHMARK(ConvertNumberBigBase36)->Unit(benchmark::kMillisecond);
BENCHMARK(GmpBigBase36)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertNumberLeadingZeros)->Unit(benchmark::kMicrosecond);
BENCHMARK(GmpLeadingZeros)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
