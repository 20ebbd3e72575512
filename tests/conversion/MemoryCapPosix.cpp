// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoryCap.h"

#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The address space the process has mapped now, in bytes.
std::size_t MappedBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    // The first number in statm is the mapped size in pages, so 1000 pages of 4096 bytes give
    // 4096000.
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

const char* NoMemoryCap()
{
    return nullptr;
}

AddressSpaceCap::AddressSpaceCap(std::size_t room)
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    savedSoft_ = limit.rlim_cur;
    savedHard_ = limit.rlim_max;
    // Only the soft limit moves: with the hard limit left alone, an unprivileged process may raise
    // the soft one again in the destructor.
    limit.rlim_cur = MappedBytes() + room;
    set_ = setrlimit(RLIMIT_AS, &limit) == 0;
}

AddressSpaceCap::~AddressSpaceCap()
{
    const rlimit saved{savedSoft_, savedHard_};
    setrlimit(RLIMIT_AS, &saved);
}

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps on their own are counted in hblkhd, not in uordblks.
    return info.uordblks + info.hblkhd;
}
