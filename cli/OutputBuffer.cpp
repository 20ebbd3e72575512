// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/OutputBuffer.h"

#include <cerrno>
#include <unistd.h>

OutputBuffer::OutputBuffer(int fd)
    : fd_(fd)
    , lineBuffered_(isatty(fd) == 1)
{
    buffer_.reserve(kFlushSize + 4096);
}

void OutputBuffer::Flush()
{
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0 && error_ == 0) {
        const ssize_t written = write(fd_, data, left);
        if (written < 0) {
            if (errno != EINTR)
                error_ = errno;
            continue;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer_.clear();
}
