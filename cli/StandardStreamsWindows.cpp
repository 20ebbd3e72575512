// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/StandardStreams.h"

// windows.h first: the headers of the Windows API that follow need its types.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <new>
#include <string>

namespace {

bool IsConsole(int fd)
{
    const intptr_t handle = _get_osfhandle(fd);
    DWORD mode = 0;
    return handle != -1 && GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

HANDLE Handle(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The errno Linux reports for the same failure.
int Errno(DWORD error)
{
    switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:            // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED: // and once it is
        return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_DIRECTORY:
        return EISDIR;
    default:
        return EIO;
    }
}

// One call moves at most this much: ReadFile and WriteFile count in DWORDs.
constexpr std::size_t kLargestTransfer = std::size_t(1) << 30;

std::string Utf8(const wchar_t* text)
{
    // WC_ERR_INVALID_CHARS off: a lone surrogate becomes U+FFFD's bytes,
    // which no base reads as a digit, rather than failing the whole argument.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back(); // the terminating NUL
    return bytes;
}

} // namespace

std::vector<std::string_view> ProgramArguments(int, char**)
{
    // argv is the command line in the ANSI code page: read the UTF-16 one.
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        throw std::bad_alloc();
    static std::vector<std::string> storage;
    try {
        storage.reserve(count > 1 ? static_cast<std::size_t>(count - 1) : 0);
        for (int i = 1; i < count; ++i)
            storage.push_back(Utf8(wide[i]));
    } catch (...) {
        LocalFree(wide);
        throw;
    }
    LocalFree(wide);
    return std::vector<std::string_view>(storage.begin(), storage.end());
}

void PrepareStandardStreams()
{
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
}

bool IsTerminal(int fd)
{
    return IsConsole(fd);
}

std::string_view LineEnd(int fd)
{
    // A console moves to the next line only on CR LF.
    return IsConsole(fd) ? "\r\n" : "\n";
}

long ReadBytes(int fd, char* data, std::size_t size)
{
    DWORD got = 0;
    if (ReadFile(Handle(fd), data, static_cast<DWORD>(std::min(size, kLargestTransfer)), &got, nullptr))
        return static_cast<long>(got);
    const DWORD error = GetLastError();
    // A pipe whose writer has finished ends the input, as on Linux.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
        return 0;
    errno = Errno(error);
    return -1;
}

long WriteBytes(int fd, const char* data, std::size_t size)
{
    DWORD written = 0;
    if (WriteFile(Handle(fd), data, static_cast<DWORD>(std::min(size, kLargestTransfer)), &written, nullptr))
        return static_cast<long>(written);
    errno = Errno(GetLastError());
    return -1;
}
