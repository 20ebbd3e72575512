// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application object and the program's end.
//
// TApplication stands for the program towards the desktop: the name the task
// bar groups and shows it by (from the executable's name, ProgramTitle.h),
// its look (ApplicationLook.h), the error box for an exception that escapes a
// handler (in Italian: memory ran out, or an unexpected error; never the
// library's own words), and the bridge from the session's end (SIGTERM,
// SIGHUP, the session manager) to ExitProgram. A closed pipe on its standard
// streams (SIGPIPE) is ignored from before Qt starts. Under X11, another
// program's request for our clipboard or primary selection is refused when
// the memory Qt needs to answer it cannot be had (Qt would abort there). It
// gives Qt no argument but the program's name, so the command line changes
// nothing.
//
// ExitProgram ends the process from anywhere on the UI thread, a modal
// dialog's loop included: it hides and destroys every window without running
// any handler of ours, lets Qt finalise and exits with code 0. It deletes
// every top-level widget that has no parent, so windows are made with new.
// A quit request to the application (the main window closed, the session
// manager's end) runs ExitProgram at once, rather than Qt's own quit, which
// would first close, and so run the close handlers of, every open window.

#include <QApplication>
#include <QPointer>
#include <QString>

class QSocketNotifier;
class QWidget;

[[noreturn]] void ExitProgram();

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
    void installSignalBridge();
    void showHandlerError(const QString& what);

    QString title_;
    QSocketNotifier* signalNotifier_ = nullptr;
    QPointer<QWidget> mainWindow_;
};
