// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/ProcessStart.h"

#include <cstring>

#include <windows.h>

void PrepareProcess()
{
}

void WriteStandardError(const char* text) noexcept
{
    // A program of the window subsystem usually has no standard error; one
    // started with its error stream redirected has it as a handle.
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(error, text, DWORD(std::strlen(text)), &written, nullptr);
}
