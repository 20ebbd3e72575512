// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What WindowTest sets up for each test function: the program's windows
// made afresh (ProgramWindows), the main window shown as the program shows
// it and active, and a DialogWatch over every modal dialog. Between start()
// and end(), form() is the main window and watch the watch.

#include "tests/support/DialogWatch.h"
#include "tests/support/ProgramWindows.h"

#include <QTest>

#include <memory>

class WindowSession {
public:
    // False when the main window never became active.
    bool start()
    {
        watch = std::make_unique<DialogWatch>();
        windows_ = std::make_unique<ProgramWindows>();
        ShowMainWindow();
        return QTest::qWaitForWindowActive(&windows_->form());
    }

    // Ends the watch, which fails the test for an answer given that no
    // dialog took, then the windows. False when a dialog opened that the
    // test did not expect.
    bool end()
    {
        bool expectedOnly = true;
        if (watch) {
            watch->finish();
            expectedOnly = watch->unexpectedCount() == 0;
        }
        watch.reset();
        windows_.reset();
        return expectedOnly;
    }

    TForm1& form() { return windows_->form(); }

    std::unique_ptr<DialogWatch> watch;

private:
    std::unique_ptr<ProgramWindows> windows_;
};
