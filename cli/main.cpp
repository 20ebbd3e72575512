// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// cambiabasi-cli: the conversion engine for scripts.
//
// Each NUMBER argument, or else each line of standard input, goes through
// ConvertNumber with the base text and direction of the command line. Every
// number yields exactly one line on standard output (the result text, or an
// empty line when there is none), and every message the conversion reports
// yields one line on standard error naming the number's ordinal, so a script
// can pair answers with questions line by line.
//
// A batch of millions of lines is the case to be fast for: standard input is
// read in large blocks and split in place, one result string is reused for
// every number, and output leaves through large buffers.

#include "cli/CommandLine.h"
#include "cli/OutputBuffer.h"
#include "conversion/BaseConversion.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#ifndef CAMBIABASI_VERSION
#error "CAMBIABASI_VERSION must be defined by the build"
#endif

namespace {

constexpr std::string_view kProgram = "cambiabasi-cli";

enum ExitStatus { kNoMessage = 0, kSomeMessage = 1, kFailure = 2 };

class BatchConverter {
public:
    BatchConverter(std::string_view base, ConversionMode mode, OutputBuffer& out, OutputBuffer& err)
        : base_(base)
        , mode_(mode)
        , out_(out)
        , err_(err)
        , sink_([this](DialogKind kind, std::string_view text) { Report(kind, text); })
    {
    }
    // The sink refers to this object.
    BatchConverter(const BatchConverter&) = delete;
    BatchConverter& operator=(const BatchConverter&) = delete;

    void Convert(std::string_view number)
    {
        ++ordinal_;
        if (ConvertNumber(number, base_, mode_, sink_, result_) == Outcome::Text)
            out_.Append(result_);
        out_.EndLine();
    }

    bool AnyMessage() const { return anyMessage_; }

private:
    void Report(DialogKind kind, std::string_view text)
    {
        anyMessage_ = true;
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, ordinal_).ptr;
        err_.Append(kProgram);
        err_.Append(": ");
        err_.Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        err_.Append(": ");
        err_.Append(DialogCaption(kind));
        err_.Append(": ");
        err_.Append(text);
        err_.EndLine();
    }

    std::string_view base_;
    ConversionMode mode_;
    OutputBuffer& out_;
    OutputBuffer& err_;
    MessageSink sink_;
    std::string result_;
    std::uint64_t ordinal_ = 0;
    bool anyMessage_ = false;
};

// Splits the input into lines in place and converts each. A line is the bytes
// before a "\n" less one trailing "\r"; NUL bytes and bytes above 127 are part
// of it. A last line without "\n" still counts; an empty input has no lines.
// Returns 0, or the errno of a failed read.
int ConvertLines(int fd, BatchConverter& converter)
{
    std::vector<char> buffer(std::size_t(1) << 18);
    std::size_t begin = 0; // start of the line being gathered
    std::size_t end = 0;   // end of the bytes read so far
    std::size_t scanned = 0;

    auto convertLine = [&](std::size_t from, std::size_t to) {
        if (to > from && buffer[to - 1] == '\r')
            --to;
        converter.Convert(std::string_view(buffer.data() + from, to - from));
    };

    for (;;) {
        if (end == buffer.size()) {
            if (begin > 0) {
                std::memmove(buffer.data(), buffer.data() + begin, end - begin);
                end -= begin;
                scanned -= begin;
                begin = 0;
            } else {
                buffer.resize(buffer.size() * 2); // a line longer than the buffer
            }
        }
        const ssize_t got = read(fd, buffer.data() + end, buffer.size() - end);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        end += static_cast<std::size_t>(got);
        while (const void* newline = std::memchr(buffer.data() + scanned, '\n', end - scanned)) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(newline) - buffer.data());
            convertLine(begin, at);
            begin = scanned = at + 1;
        }
        scanned = end;
    }
    if (begin < end)
        convertLine(begin, end);
    return 0;
}

void ReportFailure(OutputBuffer& err, std::string_view what, int error)
{
    err.Append(kProgram);
    err.Append(": ");
    err.Append(what);
    err.Append(": ");
    err.Append(std::strerror(error));
    err.EndLine();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = ParseCommandLine(args);

    OutputBuffer out(STDOUT_FILENO);
    OutputBuffer err(STDERR_FILENO);

    switch (line.action) {
    case CommandLine::Action::ShowHelp:
        out.Append(UsageText());
        out.Append("\nWith no NUMBER, converts standard input, one number per line.\n"
                   "Prints one line per number: the result, or an empty line when there is none.\n"
                   "Messages go to standard error as \"cambiabasi-cli: N: KIND: TEXT\".\n"
                   "Exit status: 0 when no message arose, 1 when at least one did,\n"
                   "2 on a usage error or when reading or writing fails.\n");
        out.Flush();
        return out.Error() == 0 ? kNoMessage : kFailure;
    case CommandLine::Action::ShowVersion:
        out.Append(kProgram);
        out.Append(" " CAMBIABASI_VERSION);
        out.EndLine();
        out.Flush();
        return out.Error() == 0 ? kNoMessage : kFailure;
    case CommandLine::Action::UsageError:
        err.Append(kProgram);
        err.Append(": ");
        err.Append(line.error);
        err.EndLine();
        err.Append(UsageText());
        err.Flush();
        return kFailure;
    case CommandLine::Action::Convert:
        break;
    }

    BatchConverter converter(line.base, line.mode, out, err);
    int readError = 0;
    if (line.numbers.empty()) {
        readError = ConvertLines(STDIN_FILENO, converter);
    } else {
        for (const std::string_view number : line.numbers)
            converter.Convert(number);
    }
    out.Flush();

    int status = converter.AnyMessage() ? kSomeMessage : kNoMessage;
    if (readError != 0) {
        ReportFailure(err, "cannot read standard input", readError);
        status = kFailure;
    }
    if (out.Error() != 0) {
        ReportFailure(err, "cannot write standard output", out.Error());
        status = kFailure;
    }
    err.Flush();
    return status;
}
