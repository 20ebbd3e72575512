// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/ProgramEnd.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace {

bool g_ending = false;
QCoreApplication* g_destroyOnExit = nullptr;

} // namespace

void DestroyOnExit(QCoreApplication* app)
{
    g_destroyOnExit = app;
}

bool ProgramEnding()
{
    return g_ending;
}

bool DeliveredWhileEnding(const QObject* receiver, const QEvent* event)
{
    if (!receiver->isWidgetType())
        return true;
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ChildPolished:
    case QEvent::DeferredDelete:
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ParentAboutToChange:
    case QEvent::ParentChange:
    case QEvent::PlatformSurface:
        return true;
    default:
        return false;
    }
}

void ExitProgram()
{
    g_ending = true;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // No slot of ours hears of focus or window changes any more.
        app->blockSignals(true);
        if (qobject_cast<QApplication*>(app) != nullptr) {
            QList<QPointer<QWidget>> windows;
            for (QWidget* w : QApplication::topLevelWidgets())
                windows.append(w);
            for (const QPointer<QWidget>& w : windows) {
                if (w && w->isVisible())
                    w->hide();
            }
            // A window without a parent owns every other one (menus, the
            // base list's drop-down); deleting only those deletes each once.
            for (const QPointer<QWidget>& w : windows) {
                if (w && w->parentWidget() == nullptr)
                    delete w.data();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (app == g_destroyOnExit) {
            g_destroyOnExit = nullptr;
            delete app;
        }
    }
    std::exit(0);
}
