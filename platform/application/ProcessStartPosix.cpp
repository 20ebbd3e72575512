// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/ProcessStart.h"

#include "platform/application/Application.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The address space the start-up takes beyond what is mapped before Qt
// starts (some 77 MiB of libraries by then): Qt's plugins, the threads of
// the X connection and of the accessibility bus with their stacks, the
// fonts, the windows. Measured under X11 with the accessibility bus at about
// 28 MiB, given room to spare. Qt does not survive running out of it: a
// thread it cannot start hangs it, memory it cannot have aborts it.
constexpr std::uint64_t kStartupRoom = std::uint64_t(40) << 20;

std::uint64_t MappedNow()
{
    std::uint64_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        unsigned long long size = 0;
        if (std::fscanf(statm, "%llu", &size) == 1)
            pages = size;
        std::fclose(statm);
    }
    return pages * std::uint64_t(::sysconf(_SC_PAGESIZE));
}

// The address-space cap's check (ProcessStart.h).
void EnsureRoomToStart()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const std::uint64_t mapped = MappedNow();
    if (mapped == 0 || mapped + kStartupRoom <= limit.rlim_cur)
        return;
    constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
    std::fprintf(
        stderr,
        "cambiabasi: cannot start: Cannot allocate memory (address space limited to %llu MiB, %llu MiB needed)\n",
        static_cast<unsigned long long>(limit.rlim_cur / kMiB),
        static_cast<unsigned long long>((mapped + kStartupRoom + kMiB - 1) / kMiB));
    std::fflush(stderr);
    std::_Exit(kNoRoomToStart);
}

} // namespace

void PrepareProcess()
{
    std::signal(SIGPIPE, SIG_IGN);
    EnsureRoomToStart();
}

void WriteStandardError(const char* text) noexcept
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}
