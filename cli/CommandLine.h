// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the command line asks for. The arguments are read left to right by a
// small parser of our own, so that the meaning of an argument never depends on
// what follows it: options come first, "--" or the first NUMBER ends them, and
// every argument after that is a NUMBER even when it starts with "-".

#include "conversion/BaseConversion.h"

#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    enum class Action {
        Convert,     // convert the NUMBERs, or standard input when there are none
        ShowHelp,    // usage on standard output, exit 0
        ShowVersion, // version on standard output, exit 0
        UsageError,  // `error` says why; usage on standard error, exit 2
    };

    Action action = Action::Convert;
    std::string error;
    // Read once, as it stands, by ReadConversionBase: exactly the rules the
    // window applies to its base list.
    std::string_view base;
    ConversionMode mode = ConversionMode::DecimalToBase;
    std::vector<std::string_view> numbers;
};

// args excludes the program name; the views point into args' storage.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// The usage text, ending with a newline.
std::string_view UsageText();
