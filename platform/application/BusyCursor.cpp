// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/BusyCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    // The close box: a command of the user's too.
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Input from the window system waits in its queue while the event loop runs
// without user input; this holds back what reaches the program by other ways
// (events posted to a window or a control) and posts it again afterwards.
class InputHold : public QObject {
public:
    InputHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputHold() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& [receiver, event] : held_) {
            if (receiver)
                QCoreApplication::postEvent(receiver, event.release());
        }
    }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!IsInput(event->type()))
            return false;
        held_.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

} // namespace

BusyCursor::BusyCursor(bool show)
{
    if (!show)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    shown_ = true;
}

BusyCursor::~BusyCursor()
{
    end();
}

void BusyCursor::end()
{
    if (!shown_)
        return;
    shown_ = false;
    QGuiApplication::restoreOverrideCursor();
}

void BusyCursor::RunBeside(const std::function<void()>& work)
{
    // The work says it is done through an eventfd rather than through Qt: the
    // program may end while it works (SIGTERM), and a write to a descriptor
    // is harmless whenever it comes, where a call into Qt being finalised
    // would not be.
    const int doneFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::thread worker;
    if (doneFd >= 0) {
        try {
            worker = std::thread([&] {
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
                done = true;
                const std::uint64_t one = 1;
                [[maybe_unused]] const ssize_t written = ::write(doneFd, &one, sizeof one);
            });
        } catch (const std::system_error&) {
        }
    }
    if (!worker.joinable()) {
        // No thread to be had (a process near its limits): the work runs
        // here, the windows waiting for it as for a short command.
        if (doneFd >= 0)
            ::close(doneFd);
        work();
        return;
    }
    {
        QEventLoop loop;
        QSocketNotifier notifier(doneFd, QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        InputHold hold;
        // Another loop's end (an exit of the application) ends this one too;
        // the work is waited for all the same.
        while (!done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    worker.join();
    ::close(doneFd);
    if (failure)
        std::rethrow_exception(failure);
}
