// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the command line asks for. The options are read by getopt_long in
// POSIX order, so that the meaning of an argument never depends on what
// follows it: options come first, "--" or the first NUMBER ends them, and
// every argument after that is a NUMBER even when it starts with "-".

#include "conversion/BaseConversion.h"

#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    enum class Action {
        Convert,     // convert the NUMBERs, or standard input when there are none
        ShowHelp,    // HelpText() on standard output, exit 0
        ShowVersion, // version on standard output, exit 0
        UsageError,  // `error` says why; UsageText() on standard error, exit 2
    };

    Action action = Action::Convert;
    std::string error;
    // Read once, as it stands, by ReadConversionBase: exactly the rules the
    // window applies to its base list.
    std::string_view base;
    ConversionMode mode = ConversionMode::DecimalToBase;
    std::vector<std::string_view> numbers;
};

// argv as main receives it, argv[0] the program's name; the views point into
// argv's strings. Uses getopt_long's global state: one call at a time.
CommandLine ParseCommandLine(int argc, char* argv[]);

// The usage, ending with a newline: the one text of the options, which the
// README and the manual page are checked against.
std::string_view UsageText();

// The usage and what --help adds to it.
std::string_view HelpText();
