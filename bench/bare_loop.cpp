// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for a batch conversion: read standard input in large blocks,
// std::from_chars each line in base FROM, std::to_chars it in base TO
// (letters upper-cased, as the tool writes them), write through one large
// buffer. No checks, no messages. scripts/bench times cambiabasi-cli against
// this on the same input; the output must be the same bytes.
//
// Usage: cambiabasi_bare_loop FROM TO < numbers > results

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void WriteAll(const std::string& data)
{
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = write(STDOUT_FILENO, p, left);
        if (n <= 0)
            std::exit(2);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int from = std::atoi(argv[1]);
    const int to = std::atoi(argv[2]);

    std::vector<char> in(std::size_t(1) << 18);
    std::string out;
    out.reserve((std::size_t(1) << 18) + 64);
    std::size_t begin = 0;
    std::size_t end = 0;

    // Decimal input is signed 32-bit, base-n input unsigned 32-bit: the
    // narrowest types that hold the benchmark's values.
    auto convert = [&](const char* first, const char* last) {
        char digits[40];
        char* stop;
        if (from == 10) {
            std::int32_t value = 0;
            std::from_chars(first, last, value, from);
            stop = std::to_chars(digits, digits + sizeof digits, value, to).ptr;
        } else {
            std::uint32_t value = 0;
            std::from_chars(first, last, value, from);
            stop = std::to_chars(digits, digits + sizeof digits, value, to).ptr;
        }
        // Branch-free: digits and letters alternate at random, and a branch
        // here would mispredict on every other character.
        for (char* c = digits; c != stop; ++c)
            *c = static_cast<char>(*c - (*c >= 'a') * 32);
        out.append(digits, stop);
        out.push_back('\n');
        if (out.size() >= (std::size_t(1) << 18)) {
            WriteAll(out);
            out.clear();
        }
    };

    for (;;) {
        if (end == in.size()) {
            std::memmove(in.data(), in.data() + begin, end - begin);
            end -= begin;
            begin = 0;
        }
        const ssize_t got = read(STDIN_FILENO, in.data() + end, in.size() - end);
        if (got <= 0)
            break;
        end += static_cast<std::size_t>(got);
        while (const void* nl = std::memchr(in.data() + begin, '\n', end - begin)) {
            const char* stop = static_cast<const char*>(nl);
            convert(in.data() + begin, stop);
            begin = static_cast<std::size_t>(stop - in.data()) + 1;
        }
    }
    if (begin < end)
        convert(in.data() + begin, in.data() + end);
    WriteAll(out);
    return 0;
}
