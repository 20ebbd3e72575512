// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/BusyCursor.h"

#include "platform/accessibility/HeldInput.h"
#include "platform/application/WakeUp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    // The close box, and a shortcut (the menu bar's letters), which Qt
    // matches as a key comes and only then hands on: commands of the
    // user's too.
    case QEvent::Close:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// Where a key goes now: an open list or menu, else the modal window the
// user is answering, else the focus.
QObject* KeyTarget()
{
    QWidget* window = QApplication::activePopupWidget();
    if (window == nullptr)
        window = QApplication::activeModalWidget();
    if (window != nullptr)
        return window->focusWidget() != nullptr ? window->focusWidget() : window;
    if (QObject* focus = QGuiApplication::focusObject())
        return focus;
    return QGuiApplication::focusWindow();
}

// The widget a window-system event for `receiver` is meant for: the window's
// own widget when it went to the window.
QWidget* WidgetOf(QObject* receiver)
{
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == window)
                return top;
        }
        return nullptr;
    }
    return qobject_cast<QWidget*>(receiver);
}

// A press of the mouse focuses what it lands on, or else the nearest of its
// containers that takes the focus by a click. Qt does so only for a press
// straight from the window system, which a held one no longer is.
void FocusAsAPressWould(QObject* receiver, const QMouseEvent& press)
{
    QWidget* widget = WidgetOf(receiver);
    if (widget == nullptr)
        return;
    if (QWidget* under = widget->childAt(press.position().toPoint()))
        widget = under;
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow())
            return;
    }
}

// A held event, handled when its turn comes: a key by whatever has the focus
// then, as it would have been had the command taken no time; anything else
// (a click, a close request) by what it was meant for, unless a modal window
// that opened meanwhile blocks that, as it blocks the user.
std::function<void()> Replay(QObject* receiver, QEvent* event)
{
    const QPointer<QObject> target = receiver;
    const std::shared_ptr<QEvent> copy(event->clone());
    const bool key =
        copy->type() == QEvent::KeyPress || copy->type() == QEvent::KeyRelease || copy->type() == QEvent::InputMethod;
    return [target, copy, key] {
        QObject* to = key ? KeyTarget() : target.data();
        if (!key && to != nullptr) {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                const QWidget* widget = WidgetOf(to);
                if (widget == nullptr || widget->window() != modal)
                    return;
            }
        }
        if (to == nullptr)
            return;
        if (copy->type() == QEvent::MouseButtonPress)
            FocusAsAPressWould(to, static_cast<const QMouseEvent&>(*copy));
        QCoreApplication::sendEvent(to, copy.get());
    };
}

// Whether a key can go where the user meant it: to a list or menu that is
// open, to a modal window, or to the window that has the focus. Between a
// message's end and the window system's word that the window under it is
// active again, none has it, and Qt's shortcuts (the menu bar's letters)
// answer no window.
bool KeyCanGo()
{
    return QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr ||
        (QGuiApplication::focusWindow() != nullptr && QApplication::activeWindow() != nullptr);
}

// Under a screen reader Qt's bridge takes each key from the window system,
// asks the reader whether it wants it, and when the answer comes sends the
// key on to the same window itself, no longer as the window system's: a key
// that the window system sent to a window, all the same.
bool SentBackByScreenReaderBridge(const QObject* receiver, const QEvent* event)
{
    return receiver->isWindowType() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease);
}

void Hold(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
    RunWhenFree(Replay(receiver, event), key ? std::function<bool()>(KeyCanGo) : std::function<bool()>());
}

// Takes the window system's waiting input into the row of held actions, so
// that a key goes where the focus is when its turn comes rather than where
// it was when it was typed: a message about to open gets the keys typed
// ahead of it, which Qt would otherwise give the window that the message
// blocks, and so lose.
class WaitingInput : public QObject {
public:
    WaitingInput()
    {
        BeginHolding();
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::instance()->removeEventFilter(this);
        EndHolding();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // The key press comes next, and is held: no shortcut acts on it now.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (!IsInput(event->type()) || !(event->spontaneous() || SentBackByScreenReaderBridge(receiver, event)))
            return false;
        Hold(receiver, event);
        return true;
    }
};

// Under a screen reader, a key typed as a long command ends can still be with
// the bridge when the command's message opens, and come back addressed to the
// window that the message now blocks, where Qt drops it. It was typed ahead of
// the message, so it goes where such keys go: behind the held input while any
// waits, else to what has the focus now, the message. Watched from the end of
// the first long command on; a key that comes back to the window it was typed
// into is left alone.
class LateKeys : public QObject {
public:
    static void Watch()
    {
        static QPointer<LateKeys> watching;
        if (watching != nullptr)
            return;
        watching = new LateKeys;
        watching->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watching);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->spontaneous() || !SentBackByScreenReaderBridge(receiver, event))
            return false;
        if (InputWaiting()) {
            Hold(receiver, event);
            return true;
        }
        const QWidget* modal = QApplication::activeModalWidget();
        const QWidget* widget = WidgetOf(receiver);
        if (modal == nullptr || widget == nullptr || widget->window() == modal)
            return false;
        Replay(receiver, event)();
        return true;
    }
};

// Input from the window system waits in its queue while the event loop runs
// without user input; this holds back what reaches the program by other ways
// (events posted to a window or a control) in the row of held actions. A
// modal window opened meanwhile (an error box) gets its input: it runs a
// loop of its own that waits for it.
class InputHold : public QObject {
public:
    InputHold()
    {
        BeginHolding();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        EndHolding();
    }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (QApplication::activeModalWidget() != nullptr)
            return false;
        // Qt's own interface presses a button for assistive technology by
        // an animated click, which a timer of the button's ends.
        const bool press = event->type() == QEvent::Timer && qobject_cast<QAbstractButton*>(receiver) != nullptr;
        if (!press && !IsInput(event->type()))
            return false;
        // The window manager's request to close (Alt+F4 under most) is no
        // input to Qt and so comes here past the keys that still wait in the
        // window system's queue, typed before it: they go into the row first.
        if (event->type() == QEvent::Close && event->spontaneous() && !taking_) {
            taking_ = true;
            WaitingInput take;
            taking_ = false;
        }
        Hold(receiver, event);
        return true;
    }

private:
    bool taking_ = false;
};

} // namespace

BusyCursor::BusyCursor(bool show)
{
    if (!show)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    shown_ = true;
}

BusyCursor::~BusyCursor()
{
    if (shown_)
        restore();
}

void BusyCursor::end()
{
    if (!shown_)
        return;
    restore();
    LateKeys::Watch();
    WaitingInput take;
}

void BusyCursor::restore()
{
    shown_ = false;
    QGuiApplication::restoreOverrideCursor();
}

void BusyCursor::RunBeside(const std::function<void()>& work)
{
    // The work says it is done through the system rather than through Qt
    // (WakeUp): the program may end while it works (the session's end), and
    // a wake-up is harmless whenever it comes, where a call into Qt being
    // finalised would not be.
    WakeUp doneSignal;
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::thread worker;
    if (doneSignal.valid()) {
        try {
            worker = std::thread([&] {
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
                done = true;
                doneSignal.send();
            });
        } catch (const std::system_error&) {
        }
    }
    if (!worker.joinable()) {
        // No thread to be had (a process near its limits): the work runs
        // here, the windows waiting for it as for a short command.
        work();
        return;
    }
    {
        QEventLoop loop;
        doneSignal.onSent(loop, [&loop] { loop.quit(); });
        InputHold hold;
        // Another loop's end (an exit of the application) ends this one too;
        // the work is waited for all the same.
        while (!done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
