// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/accessibility/HeldInput.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <utility>

namespace {

struct Held {
    std::function<void()> action;
    std::function<bool()> ready;
};

int g_depth = 0;
std::deque<Held> g_held;
// Whether the next held action is already on its way to the event loop.
bool g_releasing = false;
// How long the first held action has waited to be ready.
QElapsedTimer g_waiting;
constexpr int kMostWaitMs = 1000;
constexpr int kWaitStepMs = 10;

// Tells assistive technology that every control of the shown windows became,
// or stopped being, busy: each asks ProgramBusy() for its state.
void AnnounceBusy()
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.busy = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            QAccessibleStateChangeEvent event(control, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void ReleaseNext();

void ScheduleRelease(int delayMs = 0)
{
    if (g_releasing || g_held.empty() || g_depth > 0)
        return;
    g_releasing = true;
    // A timer, not a posted call: it fires in a later pass of whatever loop
    // runs then, never in the same pass as the action before it.
    QTimer::singleShot(delayMs, qApp, ReleaseNext);
}

void ReleaseNext()
{
    g_releasing = false;
    if (g_depth > 0 || g_held.empty())
        return;
    if (const auto& ready = g_held.front().ready; ready && !ready()) {
        if (!g_waiting.isValid())
            g_waiting.start();
        if (!g_waiting.hasExpired(kMostWaitMs)) {
            ScheduleRelease(kWaitStepMs);
            return;
        }
    }
    g_waiting.invalidate();
    std::function<void()> action = std::move(g_held.front().action);
    g_held.pop_front();
    // The next is due before this one runs: should it open a modal loop, the
    // rest go on inside it.
    ScheduleRelease();
    action();
}

} // namespace

bool ProgramBusy()
{
    return g_depth > 0;
}

bool InputWaiting()
{
    return !g_held.empty();
}

void RunWhenFree(std::function<void()> action, std::function<bool()> ready)
{
    if (g_depth == 0 && g_held.empty()) {
        action();
        return;
    }
    g_held.push_back({std::move(action), std::move(ready)});
    ScheduleRelease();
}

void BeginHolding()
{
    if (g_depth++ == 0)
        AnnounceBusy();
}

void EndHolding()
{
    if (g_depth == 0 || --g_depth > 0)
        return;
    AnnounceBusy();
    ScheduleRelease();
}
