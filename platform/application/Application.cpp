// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/Application.h"

#include "common/OutOfMemory.h"
#include "platform/application/ApplicationLook.h"
#include "platform/application/ClipboardGuard.h"
#include "platform/application/EndSignals.h"
#include "platform/application/ProcessStart.h"
#include "platform/application/ProgramEnd.h"
#include "platform/application/ProgramTitle.h"
#include "platform/form/MessageDialog.h"

#include <QWidget>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <cstdlib>
#include <exception>
#include <new>

namespace {

// Qt keeps a reference to the argument count it is given, so the count of
// the one argument it sees must outlive the application object.
int& QtArgumentCount(int argc)
{
    static int count = 0;
    count = argc > 0 ? 1 : 0;
    return count;
}

// Memory that runs out where nothing can catch it (a thread of Qt's, or a
// throw with no memory left for the exception itself) ends the program with
// a line on standard error and the status of a start-up without room,
// rather than an abort. Any other reason to terminate aborts as usual.
[[noreturn]] void OnTerminate()
{
    if (!TerminatingForWantOfMemory())
        std::abort();
    WriteStandardError("cambiabasi: Cannot allocate memory\n");
    std::_Exit(kNoRoomToStart);
}

// Runs before Qt's own start-up (ProcessStart.h).
int& BeforeQt(int argc)
{
    std::set_terminate(OnTerminate);
    PrepareProcess();
    return QtArgumentCount(argc);
}

} // namespace

TApplication& StartApplication(int& argc, char** argv)
{
    auto* app = new TApplication(argc, argv);
    DestroyOnExit(app);
    return *app;
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(BeforeQt(argc), argv)
{
    if (argc > 0 && argv[0] != nullptr)
        title_ = ApplicationTitle(QString::fromLocal8Bit(argv[0]));

    // The desktop groups and names the program's windows by the application
    // name (the X11 window class) and the desktop file. The display name is
    // left unset: Qt would append it to every window caption.
    if (!title_.isEmpty())
        setApplicationName(title_);
    setDesktopFileName(QStringLiteral("it.cambiabasi.Cambiabasi"));

    // Before any window is made.
    SetApplicationLook(*this);

#if QT_CONFIG(sessionmanager)
    // Asked whether the session may end, the program always agrees, without
    // a dialog: it has nothing to save.
    connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) {});
#endif
    BridgeEndSignals(*this, ExitProgram);
    GuardClipboardRequests(*this);
}

TApplication::~TApplication()
{
    UnbridgeEndSignals(ProgramEnding());
}

void TApplication::setMainWindow(QWidget* window)
{
    mainWindow_ = window;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    if (ProgramEnding())
        return DeliveredWhileEnding(receiver, event) ? QApplication::notify(receiver, event) : false;

    // A quit request (the last window closed, the session manager's end)
    // ends the program here: Qt's own handling would first close every open
    // window, which runs their close handlers and lets one of them refuse.
    if (receiver == this && event->type() == QEvent::Quit)
        ExitProgram();

    try {
        const bool result = QApplication::notify(receiver, event);
        // Closing the main window ends the program even while another window
        // (the about box) is still shown.
        if (event->type() == QEvent::Close && receiver == mainWindow_ && event->isAccepted())
            postEvent(this, new QEvent(QEvent::Quit));
        return result;
    } catch (const std::bad_alloc&) {
        // Qt's own work too (a paste, a copy) fails so when memory runs out.
        showHandlerError(QStringLiteral("Memoria insufficiente per completare l'operazione"));
    } catch (const std::exception& error) {
        // What the library says is English and for developers: they find it
        // on standard error, the user an Italian word.
        qWarning("%s", error.what());
        showHandlerError(QStringLiteral("Errore imprevisto"));
    } catch (...) {
        showHandlerError(QStringLiteral("Errore imprevisto"));
    }
    return false;
}

void TApplication::showHandlerError(const QString& what)
{
    // The box needs memory too: should it fail, or fail again while it is
    // open, the program goes on without it rather than abort.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    try {
        auto* box = new TMessageDialog(what, DialogKind::Error, {DialogButton::Ok});
        box->setWindowTitle(title_);
        ExecMessageDialog(box);
    } catch (...) {
    }
    showing = false;
}
