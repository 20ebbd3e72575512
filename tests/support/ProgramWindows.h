// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window and the about box as the program makes them: the
// program's application object (TApplication) and its start-up steps
// (app/Startup.h), the application font included, so a window test or a
// benchmark meets the windows a user meets. Header only, so that the
// benchmarks, which build without the tests, share it.
//
//     CAMBIABASI_WINDOW_TEST_MAIN(MyTest)      // instead of QTEST_MAIN
//
//     void init() { windows = std::make_unique<ProgramWindows>(); ShowMainWindow(); ... }
//     void cleanup() { windows.reset(); }
//
// Form1 and AboutBox are the program's own globals, set while the fixture
// lives and cleared when it goes.

#include "app/Startup.h"
#include "platform/application/Application.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

#include <QtGlobal>

class ProgramWindows {
public:
    ProgramWindows()
    {
        auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
        if (app == nullptr)
            qFatal("the program's windows need the program's application object (CAMBIABASI_WINDOW_TEST_MAIN)");
        CreateWindows(*app);
    }
    ~ProgramWindows()
    {
        delete AboutBox;
        delete Form1;
        AboutBox = nullptr;
        Form1 = nullptr;
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TForm1& form() { return *Form1; }
    TAboutBox& aboutBox() { return *AboutBox; }
};

// Runs `run` inside the program's application object, made as main() makes
// it. Closing the last window would end the process through ExitProgram with
// code 0, which would pass whatever test was running: a test program never
// ends that way (tests/app tests the program's end, in a child process).
template <typename Run>
int RunWithProgramApplication(int argc, char** argv, Run run)
{
    RegisterPictures();
    int appArgc = argc;
    TApplication app(appArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // As QTEST_MAIN does, so that sizes in points are the same everywhere.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return run(argc, argv);
}

#define CAMBIABASI_WINDOW_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return RunWithProgramApplication(argc, argv, [](int testArgc, char** testArgv) {                               \
            TestObject test;                                                                                           \
            return QTest::qExec(&test, testArgc, testArgv);                                                            \
        });                                                                                                            \
    }

// The same for a Google Benchmark program, drawn offscreen so that no other
// window on a desktop takes part in what is measured.
#define CAMBIABASI_WINDOW_BENCHMARK_MAIN()                                                                             \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        return RunWithProgramApplication(argc, argv, [](int benchArgc, char** benchArgv) {                             \
            benchmark::Initialize(&benchArgc, benchArgv);                                                              \
            benchmark::RunSpecifiedBenchmarks();                                                                       \
            benchmark::Shutdown();                                                                                     \
            return 0;                                                                                                  \
        });                                                                                                            \
    }
