// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/WakeUp.h"

#include <QObject>
#include <QWinEventNotifier>

#include <windows.h>

struct WakeUp::Parts {
    HANDLE event = nullptr;
    std::unique_ptr<QWinEventNotifier> notifier;
};

WakeUp::WakeUp()
    : parts_(std::make_unique<Parts>())
{
    // Reset by hand, when the loop has heard it: a wake-up sent before
    // anyone listens is kept.
    parts_->event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

WakeUp::~WakeUp()
{
    // The notifier goes before the event it watches.
    parts_->notifier.reset();
    if (parts_->event != nullptr)
        ::CloseHandle(parts_->event);
}

bool WakeUp::valid() const
{
    return parts_->event != nullptr;
}

void WakeUp::send() noexcept
{
    ::SetEvent(parts_->event);
}

void WakeUp::onSent(QObject& context, std::function<void()> then)
{
    parts_->notifier = std::make_unique<QWinEventNotifier>(parts_->event);
    QObject::connect(parts_->notifier.get(), &QWinEventNotifier::activated, &context,
                     [event = parts_->event, then = std::move(then)] {
                         ::ResetEvent(event);
                         then();
                     });
}
