// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/OutputBuffer.h"
#include "cli/StandardStreams.h"

#include <cerrno>

// Gathers text in a buffer reserved once and drains it through one write loop, where the first
// lasting error stops all later output.
OutputBuffer::OutputBuffer(int fd)
    : fd_(fd)
    , lineBuffered_(IsTerminal(fd))
    , lineEnd_(LineEnd(fd))
{
    // EndLine leaves less than 262144 bytes behind, so the next 4096 bytes fit without AppendLong.
    buffer_.reserve(kFlushSize + 4096);
}

void OutputBuffer::Flush()
{
    Write(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void OutputBuffer::AppendLong(std::string_view text)
{
    // Earlier text goes out first to keep the order.
    Flush();
    if (text.size() <= buffer_.capacity())
        buffer_.append(text);
    else
        Write(text.data(), text.size());
}

void OutputBuffer::Write(const char* data, std::size_t size)
{
    while (size > 0 && error_ == 0) {
        const long written = WriteBytes(fd_, data, size);
        if (written < 0) {
            // After EINTR the same bytes are tried again; any other errno ends the loop.
            if (errno != EINTR)
                error_ = errno;
            continue;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
