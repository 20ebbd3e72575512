// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes to [0], the event loop reads [1].
int g_fds[2] = {-1, -1};
QSocketNotifier* g_notifier = nullptr;
void (*g_onSignal)() = nullptr;

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

void OnEndSignal(int)
{
    // Only async-signal-safe calls here. A full socket already holds a
    // wake-up, so a failed write loses nothing.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_fds[0], &byte, 1);
    errno = saved;
}

} // namespace

void BridgeEndSignals(QObject& owner, void (*onSignal)())
{
    if (g_fds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_fds) != 0) {
        g_fds[0] = g_fds[1] = -1;
        return;
    }
    g_onSignal = onSignal;
    g_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, &owner);
    QObject::connect(g_notifier, &QSocketNotifier::activated, g_notifier, [] {
        char bytes[16];
        while (::read(g_fds[1], bytes, sizeof bytes) > 0) {
        }
        g_onSignal();
    });

    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndSignals)
        ::sigaction(signal, &action, nullptr);
}

void UnbridgeEndSignals(bool ending)
{
    for (int signal : kEndSignals)
        std::signal(signal, ending ? SIG_IGN : SIG_DFL);
    // The notifier goes before the socket it watches.
    delete g_notifier;
    g_notifier = nullptr;
    for (int& fd : g_fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
