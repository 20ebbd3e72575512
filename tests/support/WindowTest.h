// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The base of every test of the program's windows. Before each test
// function: the program's windows made afresh (ProgramWindows), the main
// window shown as the program shows it and active, a DialogWatch over every
// modal dialog; after it, the watch ends (failing the test for a dialog it
// did not expect) and the windows go. A test that needs more around its
// windows says so in the hooks:
//
//     class MyTest : public WindowTest {
//         Q_OBJECT
//         void beforeWindows() override { ... }   // a screen reader, a warning check
//         void afterShowing() override { ... }    // a state every test starts from
//     private slots:
//         void something() { convert("255", "16"); QCOMPARE(...); }
//     };
//     CAMBIABASI_WINDOW_TEST_MAIN(MyTest)

#include "tests/support/WindowSession.h"

#include <QObject>
#include <QString>

class TForm1;
class QWidget;

class WindowTest : public QObject {
    Q_OBJECT

protected:
    // Before the windows are made, and once the main window is active.
    virtual void beforeWindows() {}
    virtual void afterShowing() {}
    // Before the watch ends and the windows go, and after.
    virtual void beforeEnd() {}
    virtual void afterEnd() {}

    // Esegui as a user runs it: the direction clicked, the base typed into
    // the base list over its text, the number typed into the number field
    // over its text, and Enter pressed there.
    void convert(const QString& number, const QString& base, bool fromDecimal = true);

    // Types text into the focused control, a key for each character.
    static void Type(const QString& text);

    DialogWatch& watch() { return *session_.watch; }

    TForm1* form = nullptr;

private slots:
    void init();
    void cleanup();

private:
    WindowSession session_;
};
