// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/Application.h"

#include "platform/application/ApplicationLook.h"
#include "platform/windows/MessageDialog.h"
#include "platform/application/ProgramTitle.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#if CAMBIABASI_HAVE_XCB && QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QMimeData>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#endif

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <new>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Set once the program has begun to end; from then on no event reaches a
// window of ours (see TApplication::notify).
bool g_ending = false;

// The self-pipe of the signal bridge: the handler writes to [0], the event
// loop reads [1].
int g_signalFds[2] = {-1, -1};

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

void OnEndSignal(int)
{
    // Only async-signal-safe calls here. A full socket already holds a
    // wake-up, so a failed write loses nothing.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalFds[0], &byte, 1);
    errno = saved;
}

// Qt keeps a reference to the argument count it is given, so the count of
// the one argument it sees must outlive the application object.
int& QtArgumentCount(int argc)
{
    static int count = 0;
    count = argc > 0 ? 1 : 0;
    return count;
}

// Runs before Qt's own start-up, whose warnings already go to standard error:
// that may be a pipe nobody reads any more (a closed terminal, a finished
// pager), and a write there must not end the program with SIGPIPE.
int& BeforeQt(int argc)
{
    std::signal(SIGPIPE, SIG_IGN);
    return QtArgumentCount(argc);
}

// Events that only keep Qt's own bookkeeping of a widget straight while
// windows are destroyed; none of them reaches a handler of the program.
bool IsBookkeeping(QEvent::Type type)
{
    switch (type) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ChildPolished:
    case QEvent::DeferredDelete:
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ParentAboutToChange:
    case QEvent::ParentChange:
    case QEvent::PlatformSurface:
        return true;
    default:
        return false;
    }
}

#if CAMBIABASI_HAVE_XCB && QT_CONFIG(xcb)
// Another program reading our clipboard or primary selection has Qt encode
// the text for it (as UTF-8, room for three bytes a character at first)
// inside its handling of the X server's events, where a failed allocation
// cannot be caught and aborts the program. When that room cannot be had the
// request is refused here beforehand, as one for a format the program does
// not offer: the other program gets nothing, ours goes on.
class ClipboardRequestGuard : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
            return false;
        const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event);
        if (RoomToServe())
            return false;
        Refuse(request);
        return true;
    }

private:
    static qsizetype OwnText(QClipboard::Mode mode)
    {
        // Only what the program owns: asking for another owner's data would
        // wait for the X server here.
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const bool owned = mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
        const QMimeData* data = owned ? clipboard->mimeData(mode) : nullptr;
        return data && data->hasText() ? data->text().size() : 0;
    }

    static bool RoomToServe()
    {
        const qsizetype characters = std::max(OwnText(QClipboard::Clipboard), OwnText(QClipboard::Selection));
        // Small texts cannot be the one allocation that fails.
        if (characters < 65'536)
            return true;
        const std::size_t bytes = std::size_t(characters) * 3 + 1;
        void* room = std::malloc(bytes);
        if (room == nullptr)
            return false;
        // Written to, so that the allocation is really made.
        static_cast<volatile char*>(room)[bytes - 1] = 0;
        std::free(room);
        return true;
    }

    static void Refuse(const xcb_selection_request_event_t& request)
    {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return;
        xcb_selection_notify_event_t notify = {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = XCB_NONE;
        // The X server takes every event as 32 bytes.
        char bytes[32] = {};
        std::memcpy(bytes, &notify, std::min(sizeof notify, sizeof bytes));
        xcb_send_event(x11->connection(), false, request.requestor, XCB_EVENT_MASK_NO_EVENT, bytes);
        xcb_flush(x11->connection());
    }
};
#endif

} // namespace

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
    installSignalBridge();
#if CAMBIABASI_HAVE_XCB && QT_CONFIG(xcb)
    static ClipboardRequestGuard clipboardGuard;
    installNativeEventFilter(&clipboardGuard);
#endif
}

TApplication::~TApplication()
{
    // A signal arriving while the program ends must not kill it with
    // another exit status than 0.
    for (int signal : kEndSignals)
        std::signal(signal, g_ending ? SIG_IGN : SIG_DFL);
    delete signalNotifier_;
    signalNotifier_ = nullptr;
    for (int& fd : g_signalFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TApplication::installSignalBridge()
{
    if (g_signalFds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalFds) != 0) {
        g_signalFds[0] = g_signalFds[1] = -1;
        return;
    }
    signalNotifier_ = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, this);
    connect(signalNotifier_, &QSocketNotifier::activated, this, [] {
        char bytes[16];
        while (::read(g_signalFds[1], bytes, sizeof bytes) > 0) {
        }
        ExitProgram();
    });

    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndSignals)
        ::sigaction(signal, &action, nullptr);
}

void TApplication::setMainWindow(QWidget* window)
{
    mainWindow_ = window;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    if (g_ending) {
        if (receiver->isWidgetType() && !IsBookkeeping(event->type()))
            return false;
        return QApplication::notify(receiver, event);
    }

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

void ExitProgram()
{
    g_ending = true;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // No slot of ours hears of focus or window changes any more.
        app->blockSignals(true);
        if (qobject_cast<QApplication*>(app) != nullptr) {
            QList<QPointer<QWidget>> windows;
            for (QWidget* w : QApplication::topLevelWidgets())
                windows.append(w);
            for (const QPointer<QWidget>& w : windows) {
                if (w && w->isVisible())
                    w->hide();
            }
            // A window without a parent owns every other one (menus, the
            // base list's drop-down); deleting only those deletes each once.
            for (const QPointer<QWidget>& w : windows) {
                if (w && w->parentWidget() == nullptr)
                    delete w.data();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Qt finalises as if the application object went out of scope. Its
        // storage (in main's frame, typically) is never left by a return, so
        // it is destroyed exactly once.
        app->~QCoreApplication();
    }
    std::exit(0);
}
