// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every window benchmark runs on: the program's windows as the program
// makes them (ProgramWindows), the main window shown and exposed.

#include "tests/support/ProgramWindows.h"

#include <QTest>
#include <QtGlobal>

struct ShownWindows {
    ShownWindows()
    {
        ShowMainWindow();
        if (!QTest::qWaitForWindowExposed(Form1))
            qFatal("the main window was not exposed");
    }
    ProgramWindows windows;
};
