// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// ScreenReader: hears what Qt tells assistive technology, for tests.
//
// Qt sends accessibility events only while a platform bridge says a screen
// reader listens (AT-SPI on a desktop); under the offscreen platform nobody
// does, so the events are dropped before they are made. A ScreenReader turns
// the platform's accessibility on and takes the events itself, in the order
// Qt sends them, instead of passing them to AT-SPI.
//
//     ScreenReader reader;                 // one at a time, after QApplication
//     label->setText("FF");
//     QVERIFY(reader.heard(label, QAccessible::NameChanged));
//     QCOMPARE(ScreenReader::name(label), "FF");

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    struct Event {
        QPointer<QObject> object;
        QAccessible::Event type;
        QAccessible::State changed; // for StateChanged: which states changed
    };

    const QList<Event>& events() const { return events_; }
    bool heard(const QObject* object, QAccessible::Event type) const;
    int count(const QObject* object, QAccessible::Event type) const;
    void forget() { events_.clear(); }

    // What a screen reader reads of an object (empty when it has no interface).
    static QString name(QObject* object);
    static QString description(QObject* object);
    static QAccessible::Role role(QObject* object);
    static QAccessible::State state(QObject* object);

private:
    static void handle(QAccessibleEvent* event);
    QList<Event> events_;
};
