// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/EndSignals.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#include <windows.h>

namespace {

// WM_QUERYENDSESSION, which asks whether the session may end, is left to Qt:
// it asks the program (commitDataRequest), which always agrees. Once every
// program has agreed, WM_ENDSESSION says the session ends, and Windows ends
// the program as soon as the message is answered, with an exit status of its
// own: the program ends itself first, with 0, as on SIGTERM elsewhere.
class SessionEnd : public QObject, public QAbstractNativeEventFilter {
public:
    SessionEnd(QObject& owner, void (*onEnd)())
        : QObject(&owner)
        , onEnd_(onEnd)
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "windows_generic_MSG" || ending_)
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        // A false wParam: the end was called off (another program refused).
        if (msg->message != WM_ENDSESSION || msg->wParam == FALSE)
            return false;
        ending_ = true;
        onEnd_();
        return true;
    }

    bool ending_ = false;

private:
    void (*onEnd_)();
};

SessionEnd* g_sessionEnd = nullptr;

} // namespace

void BridgeEndSignals(QObject& owner, void (*onSignal)())
{
    if (g_sessionEnd != nullptr)
        return;
    g_sessionEnd = new SessionEnd(owner, onSignal);
    QCoreApplication::instance()->installNativeEventFilter(g_sessionEnd);
}

void UnbridgeEndSignals(bool /*ending*/)
{
    // While the program ends, a second WM_ENDSESSION (one comes to each
    // top-level window) finds the filter already gone or ending.
    if (g_sessionEnd == nullptr)
        return;
    g_sessionEnd->ending_ = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(g_sessionEnd);
    delete g_sessionEnd;
    g_sessionEnd = nullptr;
}
