// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/WakeUp.h"

#include <QObject>
#include <QSocketNotifier>

#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

// A kernel counter carries the wake-up: send adds to it from any thread, which makes the
// descriptor readable, and the notifier from onSent then runs the callback on its own thread's
// loop.
struct WakeUp::Parts {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
};

WakeUp::WakeUp()
    : parts_(std::make_unique<Parts>())
{
    parts_->fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

WakeUp::~WakeUp()
{
    // The notifier goes before the descriptor it watches.
    parts_->notifier.reset();
    if (parts_->fd >= 0)
        ::close(parts_->fd);
}

bool WakeUp::valid() const
{
    return parts_->fd >= 0;
}

void WakeUp::send() noexcept
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(parts_->fd, &one, sizeof one);
}

void WakeUp::onSent(QObject& context, std::function<void()> then)
{
    // A second call replaces the notifier, and the earlier callback goes with it.
    parts_->notifier = std::make_unique<QSocketNotifier>(parts_->fd, QSocketNotifier::Read);
    QObject::connect(parts_->notifier.get(), &QSocketNotifier::activated, &context,
                     [fd = parts_->fd, then = std::move(then)] {
                         std::uint64_t count = 0;
                         // Reading zeroes the counter, so three sends before the loop looks give
                         // one call of then; left unread, the descriptor would stay readable and
                         // fire again.
                         [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
                         then();
                     });
}
