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
// read in large blocks and split in place, the base is read once, one result
// string is reused for every number, and output leaves through large buffers.
//
// At the limits: the first failed write ends the run (a reader that went
// away, a full disk), as does running out of memory, after writing out every
// result already made; a line is never held beyond a bound, and from base 10
// only the few bytes of it that can matter are kept at all.

#include "cli/CommandLine.h"
#include "cli/OutputBuffer.h"
#include "cli/StandardStreams.h"
#include "common/OutOfMemory.h"
#include "conversion/BaseConversion.h"
#include "conversion/IntegerText.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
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

// The longest line read to base 10, its line end not counted: far beyond any
// number a person handles, yet short of what would take the machine's memory
// (converting it needs about nine times its length).
constexpr std::size_t kLongestLine = std::size_t(1) << 26;
constexpr std::string_view kLineTooLong = "Numero troppo lungo (oltre 67108864 caratteri)";
static_assert(kLongestLine == 67108864, "the message names the bound");

class BatchConverter {
public:
    BatchConverter(const ConversionBase& base, ConversionMode mode, OutputBuffer& out, OutputBuffer& err)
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
        Outcome outcome;
        try {
            outcome = ConvertNumber(number, base_, mode_, sink_, result_);
        } catch (const std::bad_alloc&) {
            OutOfMemory(); // the conversion had no effect: every line before it is whole
            return;
        }
        if (outcome == Outcome::Text)
            out_.Append(result_);
        out_.EndLine();
    }

    // A line too long to be read: its message at once, its empty line when
    // the line ends.
    void BeginTooLong()
    {
        ++ordinal_;
        Report(DialogKind::Error, kLineTooLong);
    }
    void EndTooLong() { out_.EndLine(); }

    // The next line could not be read into memory.
    void NoMemoryForNextLine()
    {
        ++ordinal_;
        OutOfMemory();
    }

    // The memory ran out where no exception could be made to say so.
    void OutOfMemoryNow() { OutOfMemory(); }

    // True once nothing more should be done: a write failed or the memory ran out.
    bool Stopped() const { return outOfMemory_ || out_.Error() != 0 || err_.Error() != 0; }
    bool OutOfMemoryHappened() const { return outOfMemory_; }
    bool AnyMessage() const { return anyMessage_; }

private:
    // The results so far go out first, then the one message for the line.
    void OutOfMemory()
    {
        outOfMemory_ = true;
        out_.Flush();
        Report(DialogKind::Error, Messages::NotEnoughMemory);
        err_.Flush();
    }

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

    ConversionBase base_;
    ConversionMode mode_;
    OutputBuffer& out_;
    OutputBuffer& err_;
    MessageSink sink_;
    std::string result_;
    std::uint64_t ordinal_ = 0; // of the number being converted
    bool anyMessage_ = false;
    bool outOfMemory_ = false;
};

// What the run has made so far, for OnTerminate.
OutputBuffer* g_out = nullptr;
OutputBuffer* g_err = nullptr;
BatchConverter* g_converter = nullptr;

constexpr std::string_view kCannotStart = "cambiabasi-cli: cannot start: Cannot allocate memory\n";

// Splits the input into lines in place and converts each. A line is the bytes
// before a "\n" less one trailing "\r"; NUL bytes and bytes above 127 are part
// of it. A last line without "\n" still counts; an empty input has no lines.
// A line longer than the buffer is not gathered whole: to base 10 only its
// digest is kept, from base 10 it is gathered up to kLongestLine and skipped
// past that. Returns 0, or the errno of a failed read.
int ConvertLines(int fd, ConversionMode mode, BatchConverter& converter)
{
    constexpr std::size_t kBlock = std::size_t(1) << 18;
    constexpr std::size_t kLargestBuffer = kLongestLine + 2; // the line, a "\r" and one byte too many
    std::vector<char> buffer(kBlock);
    std::size_t begin = 0; // start of the line being gathered
    std::size_t end = 0;   // end of the bytes read so far
    std::size_t scanned = 0;

    // A line that filled the buffer: from base 10 what it has is digested,
    // to base 10 it grows the buffer until it is too long and is skipped.
    enum class Long { No, Digested, Skipped };
    Long longLine = Long::No;
    IntegerTextDigest digest;
    bool heldReturn = false; // a "\r" that ended a digested piece, trailing or not

    auto digestPiece = [&](std::size_t from, std::size_t to, bool lineEnds) {
        if (heldReturn && (to > from || !lineEnds))
            digest.Add("\r");
        heldReturn = false;
        if (to > from && buffer[to - 1] == '\r') {
            --to;
            heldReturn = !lineEnds;
        }
        digest.Add(std::string_view(buffer.data() + from, to - from));
    };

    auto endLine = [&](std::size_t from, std::size_t to) {
        switch (longLine) {
        case Long::No: {
            if (to > from && buffer[to - 1] == '\r')
                --to;
            if (mode == ConversionMode::BaseToDecimal && to - from > kLongestLine) {
                converter.BeginTooLong();
                converter.EndTooLong();
            } else {
                converter.Convert(std::string_view(buffer.data() + from, to - from));
            }
            break;
        }
        case Long::Digested:
            digestPiece(from, to, true);
            converter.Convert(digest.Text());
            digest.Clear();
            break;
        case Long::Skipped:
            converter.EndTooLong();
            break;
        }
        longLine = Long::No;
    };

    for (;;) {
        if (end == buffer.size()) {
            if (begin > 0) {
                std::memmove(buffer.data(), buffer.data() + begin, end - begin);
                end -= begin;
                scanned -= begin;
                begin = 0;
            } else if (mode == ConversionMode::DecimalToBase) {
                digestPiece(0, end, false);
                longLine = Long::Digested;
                end = scanned = 0;
            } else if (buffer.size() < kLargestBuffer) {
                try {
                    // Doubled, but straight to the largest size from half
                    // of it, so that a long line is copied once less.
                    const std::size_t doubled = buffer.size() * 2;
                    buffer.resize(doubled >= kLongestLine ? kLargestBuffer : doubled);
                } catch (const std::bad_alloc&) {
                    converter.NoMemoryForNextLine();
                    return 0;
                }
            } else {
                converter.BeginTooLong();
                if (converter.Stopped())
                    return 0;
                longLine = Long::Skipped;
                end = scanned = 0;
            }
        }
        const long got = ReadBytes(fd, buffer.data() + end, buffer.size() - end);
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
            endLine(begin, at);
            if (converter.Stopped())
                return 0;
            begin = scanned = at + 1;
        }
        scanned = end;
        if (longLine == Long::Skipped)
            begin = end = scanned = 0;
    }
    if (begin < end || longLine != Long::No)
        endLine(begin, end);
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

// Output that failed gets one message (if standard error still takes one) and
// the failure status.
int Finish(OutputBuffer& out, OutputBuffer& err, int status)
{
    out.Flush();
    if (out.Error() != 0) {
        ReportFailure(err, "cannot write standard output", out.Error());
        status = kFailure;
    }
    err.Flush();
    return err.Error() != 0 ? kFailure : status;
}

int Run(const std::vector<std::string_view>& args, OutputBuffer& out, OutputBuffer& err)
{
    // getopt_long reads a C argument vector, each argument ending in a NUL:
    // the arguments as the system gave them, copied once for it.
    std::vector<std::string> owned(args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(owned.size() + 2);
    static char programName[] = "cambiabasi-cli";
    argv.push_back(programName);
    for (std::string& arg : owned)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const CommandLine line = ParseCommandLine(static_cast<int>(owned.size() + 1), argv.data());

    switch (line.action) {
    case CommandLine::Action::ShowHelp:
        out.Append(HelpText());
        return Finish(out, err, kNoMessage);
    case CommandLine::Action::ShowVersion:
        out.Append(kProgram);
        out.Append(" " CAMBIABASI_VERSION);
        out.EndLine();
        return Finish(out, err, kNoMessage);
    case CommandLine::Action::UsageError:
        err.Append(kProgram);
        err.Append(": ");
        err.Append(line.error);
        err.EndLine();
        err.Append(UsageText());
        return Finish(out, err, kFailure);
    case CommandLine::Action::Convert:
        break;
    }

    BatchConverter converter(ReadConversionBase(line.base), line.mode, out, err);
    g_converter = &converter;
    int readError = 0;
    if (line.numbers.empty()) {
        readError = ConvertLines(STDIN_FILENO, line.mode, converter);
    } else {
        for (const std::string_view number : line.numbers) {
            converter.Convert(number);
            if (converter.Stopped())
                break;
        }
    }

    int status = converter.AnyMessage() ? kSomeMessage : kNoMessage;
    if (converter.OutOfMemoryHappened())
        status = kFailure;
    if (readError != 0) {
        out.Flush();
        ReportFailure(err, "cannot read standard input", readError);
        status = kFailure;
    }
    g_converter = nullptr;
    return Finish(out, err, status);
}

// Throwing std::bad_alloc needs memory of its own; when the process has
// none left at all (an address-space cap just above what it maps to start),
// the C++ runtime ends it through std::terminate instead, which would abort.
// The run then ends as any other that ran out of memory: the results made
// so far written, one message, status 2. A terminate for another cause
// aborts as usual.
[[noreturn]] void OnTerminate()
{
    if (!TerminatingForWantOfMemory())
        std::abort();
    if (g_converter != nullptr && g_out != nullptr && g_err != nullptr) {
        g_converter->OutOfMemoryNow();
    } else {
        if (g_out != nullptr)
            g_out->Flush();
        [[maybe_unused]] const long written = WriteBytes(STDERR_FILENO, kCannotStart.data(), kCannotStart.size());
    }
    _exit(kFailure);
}

} // namespace

int main(int argc, char** argv)
{
    PrepareStandardStreams();
    std::set_terminate(OnTerminate);
    try {
        const std::vector<std::string_view> args = ProgramArguments(argc, argv);
        OutputBuffer out(STDOUT_FILENO);
        g_out = &out;
        OutputBuffer err(STDERR_FILENO);
        g_err = &err;
        return Run(args, out, err);
    } catch (const std::bad_alloc&) {
        // Before any number was read: the buffers or the arguments did not fit.
        [[maybe_unused]] const long written = WriteBytes(STDERR_FILENO, kCannotStart.data(), kCannotStart.size());
        return kFailure;
    }
}
