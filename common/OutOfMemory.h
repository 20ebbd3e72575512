// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <new>

// Whether std::terminate was called for want of memory, for a terminate
// handler to end the program as an ordinary out-of-memory does. Throwing
// std::bad_alloc needs memory of its own: with none left at all the C++
// runtime terminates with no exception pending, so that counts too; an
// escaped bad_alloc (from a thread nothing catches in) does as well. Any
// other exception pending is another reason, for an abort.
inline bool TerminatingForWantOfMemory()
{
    const std::exception_ptr pending = std::current_exception();
    if (!pending)
        return true;
    try {
        std::rethrow_exception(pending);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}
