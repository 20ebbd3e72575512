// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoryCap.h"

// Windows caps a process's committed memory through a job object, and Wine,
// where these tests run, accepts the limit without enforcing it: an
// allocation far past it succeeds. Until the tests run on Windows itself the
// cap is not made, and the tests that need it say so.

const char* NoMemoryCap()
{
    return "no memory cap for a process here (a job object's limit, which Wine does not enforce)";
}

AddressSpaceCap::AddressSpaceCap(std::size_t)
{
}

AddressSpaceCap::~AddressSpaceCap()
{
}

std::size_t HeapInUse()
{
    return 0;
}
