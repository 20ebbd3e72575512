// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A control of a window found by the name its form description gives it
// ("Edit1", "BitBtn1", "OKButton"), as a test or a benchmark reaches the
// program's windows: through what they show, not through their members.
//
//     QTest::keyClicks(Named<TEdit>(Form1, "Edit1"), "255");
//
// A name the window does not hold, or a control of another class, ends the
// program at once with both named: the form description and the test no
// longer agree, and no test result would mean anything. Header only, so that
// the benchmarks, which build without the tests, share it.

#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename Control>
Control* Named(const QObject* window, const char* name)
{
    Control* control = window != nullptr ? window->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
    if (control == nullptr)
        qFatal("no %s named %s in %s", Control::staticMetaObject.className(), name,
               window != nullptr ? window->metaObject()->className() : "(no window)");
    return control;
}

template <typename Control>
Control* Named(const QObject& window, const char* name)
{
    return Named<Control>(&window, name);
}
