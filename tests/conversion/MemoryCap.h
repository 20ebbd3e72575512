// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Running the engine short of memory: a cap on what the process may map and
// the heap in use, each the system's own (MemoryCapPosix.cpp,
// MemoryCapWindows.cpp; the build picks one).

#include <cstddef>

// Why this system cannot cap the process's memory for a test, or nullptr
// when it can.
const char* NoMemoryCap();

// For its lifetime, the process may map at most room bytes beyond what it
// maps when it is made.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(std::size_t room);
    ~AddressSpaceCap();
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
    bool Set() const { return set_; }

private:
    // The limit in force before, as the system states it.
    unsigned long long savedSoft_ = 0;
    unsigned long long savedHard_ = 0;
    bool set_ = false;
};

// Bytes taken from malloc and not yet freed.
std::size_t HeapInUse();
