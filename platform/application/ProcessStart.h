// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the process settles with the system before Qt starts, and the one
// write the program makes when nothing else can run.
//
//   POSIX     (ProcessStartPosix.cpp) SIGPIPE ignored: Qt's warnings go to
//             standard error, which may be a pipe nobody reads any more (a
//             closed terminal, a finished pager), and a write there must not
//             end the program. Under an address-space cap (ulimit -v, prlimit
//             --as) too small for the start-up, the program ends before Qt
//             starts, with a line on standard error and status 2, rather than
//             hang or abort half-way.
//   Windows   (ProcessStartWindows.cpp) nothing to settle: no signal ends a
//             program for writing to a closed pipe, and the system sets no
//             address-space cap of that kind.

void PrepareProcess();

// Writes text to standard error as it is, with no allocation and no lock: safe
// while the program terminates for want of memory.
void WriteStandardError(const char* text) noexcept;
