// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A wake-up another thread sends the event loop through the system rather
// than through Qt: the program may end while the thread works (the session's
// end), and sending touches no Qt object, so it is harmless whenever it comes.
//
//   POSIX     an eventfd, watched by a QSocketNotifier (WakeUpPosix.cpp).
//   Windows   an event object, watched by a QWinEventNotifier
//             (WakeUpWindows.cpp).

#include <functional>
#include <memory>

class QObject;

class WakeUp {
public:
    WakeUp();
    ~WakeUp();
    WakeUp(const WakeUp&) = delete;
    WakeUp& operator=(const WakeUp&) = delete;

    // False when the system had none to give (a process near its limits).
    bool valid() const;

    // From any thread, any number of times.
    void send() noexcept;

    // then runs on the calling thread's event loop, with context's lifetime,
    // once a wake-up has been sent.
    void onSent(QObject& context, std::function<void()> then);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
