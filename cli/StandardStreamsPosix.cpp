// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/StandardStreams.h"

#include <unistd.h>

std::vector<std::string_view> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareStandardStreams()
{
}

bool IsTerminal(int fd)
{
    return isatty(fd) == 1;
}

std::string_view LineEnd(int)
{
    // A terminal turns "\n" into CR LF itself.
    return "\n";
}

long ReadBytes(int fd, char* data, std::size_t size)
{
    return read(fd, data, size);
}

long WriteBytes(int fd, const char* data, std::size_t size)
{
    return write(fd, data, size);
}
