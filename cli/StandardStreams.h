// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the systems differ in how the tool meets its caller: the bytes of its
// arguments, the standard streams' mode and the line end a person reading a
// terminal gets. One source file per system implements this
// (StandardStreamsPosix.cpp, StandardStreamsWindows.cpp); the build picks it.

#include <cstddef>
#include <string_view>
#include <vector>

// The arguments after the program's name, as bytes, valid until the program
// ends. On Windows the command line is UTF-16 and each argument becomes its
// UTF-8 bytes, so that a character outside ASCII is never folded into a
// look-alike digit by the ANSI code page's best-fit mapping ("１" is refused,
// as on Linux, not read as 1). May throw std::bad_alloc.
std::vector<std::string_view> ProgramArguments(int argc, char** argv);

// Sets the standard streams to carry bytes unchanged (on Windows they start
// in text mode, which would turn CR LF into LF and end the input at a
// Ctrl+Z byte).
void PrepareStandardStreams();

// True when fd is a terminal a person reads (on Windows a console, not the
// NUL device, which the C library also calls a terminal).
bool IsTerminal(int fd);

// What ends a line written to fd: "\n", or "\r\n" on a Windows console.
// A file or a pipe gets "\n" everywhere, so a script reads the same bytes
// on either system.
std::string_view LineEnd(int fd);

// read(2) and write(2) on a standard stream: the count of bytes moved, 0 at
// the end of the input, or -1 with errno set. On Windows a system error
// becomes the errno Linux gives for the same failure (a reader gone away is
// EPIPE, a full disk ENOSPC), so that every message reads as it does there.
long ReadBytes(int fd, char* data, std::size_t size);
long WriteBytes(int fd, const char* data, std::size_t size);
