// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandLine.h"

#include <getopt.h>

namespace {

constexpr int kVersion = 256; // a long option alone: no letter stands for it

constexpr option kLongOptions[] = {
    {"base", required_argument, nullptr, 'b'},
    {"to-decimal", no_argument, nullptr, 'r'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// "+": options end at the first NUMBER; ":": a missing value is told apart
// from an unknown option.
constexpr char kShortOptions[] = "+:b:rh";

// The usage is the help's first paragraph, which a usage error shows too.
constexpr std::string_view kHelp =
    "Usage: cambiabasi-cli -b BASE [-r] [--] [NUMBER ...]\n"
    "  -b, --base BASE     the base text, read exactly as the window reads its base list\n"
    "                      (\" 16\", \"+16\", \"016\" and \"$10\" are 16; \"16 \" and \"-16\" are refused)\n"
    "  -r, --to-decimal    from base BASE to base 10; without it, from base 10 to base BASE\n"
    "  -h, --help          this help\n"
    "      --version       the version\n"
    "\n"
    "With no NUMBER, converts standard input, one number per line.\n"
    "Prints one line per number: the result, or an empty line when there is none.\n"
    "Messages go to standard error as \"cambiabasi-cli: N: KIND: TEXT\".\n"
    "Exit status: 0 when no message arose, 1 when at least one did,\n"
    "2 on a usage error, when reading or writing fails or memory runs out.\n";

// "missing -b BASE", or a reason that names the option as it was given:
// "unknown option '-x'".
CommandLine UsageError(std::string_view reason, std::string_view option = {}, std::string_view after = {})
{
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = reason;
    if (!option.empty())
        line.error.append(" '").append(option).append("'").append(after);
    return line;
}

// An option by the value getopt_long gives it, as it was written: "-b" or "--base".
std::string OptionName(int value, bool isLong)
{
    std::string name = isLong ? "--" : "-";
    if (!isLong) {
        name.push_back(static_cast<char>(value));
        return name;
    }
    for (const option& o : kLongOptions)
        if (o.val == value && o.name != nullptr)
            return name.append(o.name);
    return name;
}

} // namespace

CommandLine ParseCommandLine(int argc, char* argv[])
{
    CommandLine line;
    bool baseGiven = false;
    opterr = 0; // the messages are ours, in the program's own form
    optind = 0; // getopt_long starts afresh
    int previous = 0;

    for (;;) {
        // The argument this call reads from: getopt_long leaves optind on it
        // until its last letter is read.
        const int at = optind == 0 ? 1 : optind;
        if (at != previous && at < argc) {
            // What getopt_long would take for a letter or for a NUMBER.
            const std::string_view arg = argv[at];
            if (arg == "-")
                return UsageError("unknown option", arg);
            if (arg.size() >= 2 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9')
                return UsageError("unknown option", arg, " (a NUMBER that starts with '-' goes after '--')");
        }
        previous = at;

        const int c = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
        if (c == -1)
            break;
        const std::string_view arg = at < argc ? argv[at] : "";
        const bool isLong = arg.starts_with("--");
        switch (c) {
        case 'b':
            // The value as it stands, even "-16" or "": both are base texts
            // the conversion itself answers.
            line.base = optarg;
            baseGiven = true;
            break;
        case 'r':
            line.mode = ConversionMode::BaseToDecimal;
            break;
        case 'h':
            line.action = CommandLine::Action::ShowHelp;
            return line;
        case kVersion:
            line.action = CommandLine::Action::ShowVersion;
            return line;
        case ':':
            // A value given to a flag ("--help=1") comes here too from the
            // BSD getopt_long that MinGW-w64 has; an option that needs a
            // value takes any after its "=", even an empty one.
            if (isLong && arg.find('=') != std::string_view::npos)
                return UsageError("option", OptionName(optopt, isLong), " takes no value");
            return UsageError("option", OptionName(optopt, isLong), " needs a value");
        default:
            if (isLong && optopt == 0) // not one of ours: named as written, up to its "="
                return UsageError("unknown option", arg.substr(0, arg.find('=')));
            if (isLong)
                return UsageError("option", OptionName(optopt, isLong), " takes no value");
            return UsageError("unknown option", OptionName(optopt, isLong));
        }
    }

    for (int i = optind; i < argc; ++i)
        line.numbers.push_back(argv[i]);

    if (!baseGiven)
        return UsageError("missing -b BASE");
    return line;
}

std::string_view UsageText()
{
    return kHelp.substr(0, kHelp.find("\n\n") + 1);
}

std::string_view HelpText()
{
    return kHelp;
}
