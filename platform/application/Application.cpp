// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/Application.h"

#include "common/OutOfMemory.h"
#include "platform/application/ApplicationLook.h"
#include "platform/application/ClipboardGuard.h"
#include "platform/application/EndSignals.h"
#include "platform/application/ProgramEnd.h"
#include "platform/application/ProgramTitle.h"
#include "platform/form/MessageDialog.h"

#include <QWidget>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Qt keeps a reference to the argument count it is given, so the count of
// the one argument it sees must outlive the application object.
int& QtArgumentCount(int argc)
{
    static int count = 0;
    count = argc > 0 ? 1 : 0;
    return count;
}

// The address space the start-up takes beyond what is mapped before Qt
// starts (some 77 MiB of libraries by then): Qt's plugins, the threads of
// the X connection and of the accessibility bus with their stacks, the
// fonts, the windows. Measured under X11 with the accessibility bus at about
// 28 MiB, given room to spare. Qt does not survive running out of it: a
// thread it cannot start hangs it, memory it cannot have aborts it.
constexpr std::uint64_t kStartupRoom = std::uint64_t(40) << 20;

std::uint64_t MappedNow()
{
    std::uint64_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        unsigned long long size = 0;
        if (std::fscanf(statm, "%llu", &size) == 1)
            pages = size;
        std::fclose(statm);
    }
    return pages * std::uint64_t(::sysconf(_SC_PAGESIZE));
}

// Under an address-space cap (ulimit -v, prlimit --as) too small for the
// start-up, the program ends before Qt starts, with a line on standard
// error and status 2, rather than hang or abort half-way.
void EnsureRoomToStart()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const std::uint64_t mapped = MappedNow();
    if (mapped == 0 || mapped + kStartupRoom <= limit.rlim_cur)
        return;
    constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
    std::fprintf(
        stderr,
        "cambiabasi: cannot start: Cannot allocate memory (address space limited to %llu MiB, %llu MiB needed)\n",
        static_cast<unsigned long long>(limit.rlim_cur / kMiB),
        static_cast<unsigned long long>((mapped + kStartupRoom + kMiB - 1) / kMiB));
    std::fflush(stderr);
    std::_Exit(kNoRoomToStart);
}

// Memory that runs out where nothing can catch it (a thread of Qt's, or a
// throw with no memory left for the exception itself) ends the program with
// a line on standard error and the status of a start-up without room,
// rather than an abort. Any other reason to terminate aborts as usual.
[[noreturn]] void OnTerminate()
{
    if (!TerminatingForWantOfMemory())
        std::abort();
    constexpr char kMessage[] = "cambiabasi: Cannot allocate memory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    std::_Exit(kNoRoomToStart);
}

// Runs before Qt's own start-up, whose warnings already go to standard error:
// that may be a pipe nobody reads any more (a closed terminal, a finished
// pager), and a write there must not end the program with SIGPIPE.
int& BeforeQt(int argc)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::set_terminate(OnTerminate);
    EnsureRoomToStart();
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
