// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenReader.h"

#include <QGuiApplication>
#include <QtTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {
// The one live reader, null when there is none. Qt calls handle() as a plain function, so this
// pointer is its only way to the list of events.
ScreenReader* listening = nullptr;

// Null gives null, so the readers below answer with empty values.
QAccessibleInterface* Interface(QObject* object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}
} // namespace

ScreenReader::ScreenReader()
{
    Q_ASSERT(!listening);
    listening = this;
    QAccessible::installUpdateHandler(&ScreenReader::handle);
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(true);
    // While inactive, Qt drops its events and every count stays 0. qFail records the failure but
    // does not leave the constructor.
    if (!QAccessible::isActive())
        QTest::qFail("accessibility could not be turned on", __FILE__, __LINE__);
}

ScreenReader::~ScreenReader()
{
    // Accessibility itself stays active afterwards.
    QAccessible::installUpdateHandler(nullptr);
    listening = nullptr;
}

void ScreenReader::handle(QAccessibleEvent* event)
{
    if (!listening)
        return;
    // Copied, as the event lasts only for this call. The QPointer turns null once the object is
    // destroyed.
    Event heard{event->object(), event->type(), {}};
    // Only this type of event carries changed states, so the check must precede the cast.
    if (event->type() == QAccessible::StateChanged)
        heard.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    listening->events_.append(heard);
}

bool ScreenReader::heard(const QObject* object, QAccessible::Event type) const
{
    return count(object, type) > 0;
}

int ScreenReader::count(const QObject* object, QAccessible::Event type) const
{
    int n = 0;
    // Each match adds 1: NameChanged, Alert, NameChanged on one object count 2 for NameChanged.
    for (const Event& e : events_)
        n += (e.object == object && e.type == type);
    return n;
}

QString ScreenReader::name(QObject* object)
{
    auto* i = Interface(object);
    return i ? i->text(QAccessible::Name) : QString();
}

QString ScreenReader::description(QObject* object)
{
    auto* i = Interface(object);
    return i ? i->text(QAccessible::Description) : QString();
}

QAccessible::Role ScreenReader::role(QObject* object)
{
    auto* i = Interface(object);
    return i ? i->role() : QAccessible::NoRole;
}

QAccessible::State ScreenReader::state(QObject* object)
{
    auto* i = Interface(object);
    // Without an interface every flag is false, so a negative check passes too.
    return i ? i->state() : QAccessible::State();
}
