// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application object.
//
// TApplication stands for the program towards the desktop: the name the task
// bar groups and shows it by (from the executable's name, ProgramTitle.h),
// its look (ApplicationLook.h), the error box for an exception that escapes a
// handler (in Italian: memory ran out, or an unexpected error; never the
// library's own words), and the bridge from the session's end (SIGTERM,
// SIGHUP, EndSignals.h; the session manager) to ExitProgram (ProgramEnd.h).
// A closed pipe on its standard streams (SIGPIPE) is ignored from before Qt
// starts; under X11 it guards the clipboard (ClipboardGuard.h). It gives Qt
// no argument but the program's name, so the command line changes nothing.
//
// A quit request to the application (the main window closed, the session
// manager's end) runs ExitProgram at once, rather than Qt's own quit, which
// would first close, and so run the close handlers of, every open window.
// Once the program is ending no event reaches a handler of ours.

#include <QApplication>
#include <QPointer>
#include <QString>

class QWidget;

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The title rule applied to argv[0]: the error box's caption.
    const QString& title() const { return title_; }

    // The window whose closing ends the program (Form1): Qt alone would end
    // only once no window at all is left visible.
    void setMainWindow(QWidget* window);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void showHandlerError(const QString& what);

    QString title_;
    QPointer<QWidget> mainWindow_;
};

// The exit status of a program whose address space is capped too small for
// its start-up: it ends before Qt starts, saying so on standard error.
constexpr int kNoRoomToStart = 2;

// The program's application object, made as main() makes it: on the heap,
// for ExitProgram to destroy as the program ends.
TApplication& StartApplication(int& argc, char** argv);
