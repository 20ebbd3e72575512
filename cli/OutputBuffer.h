// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Output to a file descriptor through one large buffer, written with plain
// write(2) calls: a batch of a million lines costs a few hundred system calls
// rather than a million. When the descriptor is a terminal the buffer goes out
// at every line end instead, so a person typing numbers sees each answer at
// once; a line ends as the descriptor wants it (LineEnd). Once made it
// allocates nothing: a text longer than the room left goes
// out directly, after what the buffer holds.

#include <cstddef>
#include <string>
#include <string_view>

class OutputBuffer {
public:
    explicit OutputBuffer(int fd);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void Append(std::string_view text)
    {
        if (text.size() <= buffer_.capacity() - buffer_.size())
            buffer_.append(text);
        else
            AppendLong(text);
    }
    // Appends the line end and writes the buffer out if the line is due.
    void EndLine()
    {
        Append(lineEnd_);
        if (lineBuffered_ || buffer_.size() >= kFlushSize)
            Flush();
    }
    void Flush();

    // 0 while every write succeeded, else the errno of the first that failed;
    // after a failure nothing more is written.
    int Error() const { return error_; }

private:
    static constexpr std::size_t kFlushSize = std::size_t(1) << 18;

    void AppendLong(std::string_view text);
    void Write(const char* data, std::size_t size);

    int fd_;
    bool lineBuffered_;
    std::string_view lineEnd_;
    int error_ = 0;
    std::string buffer_;
};
