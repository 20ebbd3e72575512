// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/accessibility/HeldInput.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <utility>

namespace {

int g_depth = 0;
std::deque<std::function<void()>> g_held;
// Whether the next held action is already on its way to the event loop.
bool g_releasing = false;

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

void ScheduleRelease()
{
    if (g_releasing || g_held.empty() || g_depth > 0)
        return;
    g_releasing = true;
    // A zero timer, not a posted call: it fires in a later pass of whatever
    // loop runs then, never in the same pass as the action before it.
    QTimer::singleShot(0, qApp, ReleaseNext);
}

void ReleaseNext()
{
    g_releasing = false;
    if (g_depth > 0 || g_held.empty())
        return;
    std::function<void()> action = std::move(g_held.front());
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

void RunWhenFree(std::function<void()> action)
{
    if (g_depth == 0 && g_held.empty()) {
        action();
        return;
    }
    g_held.push_back(std::move(action));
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
