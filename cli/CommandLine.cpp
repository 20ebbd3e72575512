// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandLine.h"

#include <cstddef>

namespace {

CommandLine UsageError(std::string reason)
{
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = std::move(reason);
    return line;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args)
{
    CommandLine line;
    bool baseGiven = false;
    std::size_t i = 0;

    // The value of -b/--base is always the next argument as it stands, even
    // "-16" or "": both are base texts the conversion itself answers.
    auto takeValue = [&](std::string_view option, std::string_view attached,
                         bool hasAttached) -> bool {
        if (hasAttached) {
            line.base = attached;
        } else if (i + 1 < args.size()) {
            line.base = args[++i];
        } else {
            line = UsageError("option '" + std::string(option) + "' needs a value");
            return false;
        }
        baseGiven = true;
        return true;
    };

    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            if (arg == "-")
                return UsageError("unknown option '-'");
            break; // the first NUMBER
        }
        if (arg[1] == '-') {
            const std::size_t equals = arg.find('=');
            const std::string_view name = arg.substr(0, equals);
            const bool hasValue = equals != std::string_view::npos;
            if (name == "--base") {
                if (!takeValue(name, hasValue ? arg.substr(equals + 1) : std::string_view(),
                               hasValue))
                    return line;
            } else if (name == "--to-decimal" || name == "--help" || name == "--version") {
                if (hasValue)
                    return UsageError("option '" + std::string(name) + "' takes no value");
                if (name == "--help") {
                    line.action = CommandLine::Action::ShowHelp;
                    return line;
                }
                if (name == "--version") {
                    line.action = CommandLine::Action::ShowVersion;
                    return line;
                }
                line.mode = ConversionMode::BaseToDecimal;
            } else {
                return UsageError("unknown option '" + std::string(name) + "'");
            }
            continue;
        }
        if (arg[1] >= '0' && arg[1] <= '9')
            return UsageError("unknown option '" + std::string(arg) +
                              "' (a NUMBER that starts with '-' goes after '--')");
        // A cluster of short options: "-r", "-rb16", "-b16", "-rh".
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const char c = arg[k];
            if (c == 'r') {
                line.mode = ConversionMode::BaseToDecimal;
            } else if (c == 'h') {
                line.action = CommandLine::Action::ShowHelp;
                return line;
            } else if (c == 'b') {
                const bool hasAttached = k + 1 < arg.size();
                if (!takeValue("-b", arg.substr(k + 1), hasAttached))
                    return line;
                break;
            } else {
                return UsageError("unknown option '-" + std::string(1, c) + "'");
            }
        }
    }

    for (; i < args.size(); ++i)
        line.numbers.push_back(args[i]);

    if (!baseGiven)
        return UsageError("missing -b BASE");
    return line;
}

std::string_view UsageText()
{
    return "Usage: cambiabasi-cli -b BASE [-r] [--] [NUMBER ...]\n"
           "  -b, --base BASE     the base text, read exactly as the window reads its base list\n"
           "                      (\" 16\", \"+16\", \"016\" and \"$10\" are 16; \"16 \" and \"-16\" are refused)\n"
           "  -r, --to-decimal    from base BASE to base 10; without it, from base 10 to base BASE\n"
           "  -h, --help          usage; --version: the version\n";
}
