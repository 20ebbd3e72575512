// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/WindowSystem.h"

#include "platform/windows/DialogTitleBar.h"
#include "platform/windows/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// Centres its window at the window's first showing, and once more when the
// frame becomes known if the window was shown before it was framed: a window
// manager frames a window only when it maps it, so the outer size at the
// showing may be the bare window's.
class FirstShowingCentring : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FirstShowingCentring(QWidget& window)
        : QObject(&window)
        , window_(&window)
    {
        window.installEventFilter(this);
    }

    // The native event filter's own destructor takes it off the application.

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show)
            shown();
        else if (event->type() == QEvent::Expose && awaitingFrame_ && watched == window_->windowHandle() &&
                 window_->windowHandle()->isExposed())
            centreOnceFramed();
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (awaitingFrame_ && window_ && MayAnnounceFrame(eventType, message, *window_))
            QMetaObject::invokeMethod(this, &FirstShowingCentring::centreOnceFramed, Qt::QueuedConnection);
        return false;
    }

private:
    void shown()
    {
        if (shownBefore_ || !window_->isWindow())
            return;
        shownBefore_ = true;
        centre();
        if (window_->frameGeometry().size() == window_->size() && window_->windowHandle()) {
            awaitingFrame_ = true;
            window_->windowHandle()->installEventFilter(this);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }

    void stopAwaitingFrame()
    {
        if (!awaitingFrame_)
            return;
        awaitingFrame_ = false;
        if (window_ && window_->windowHandle())
            window_->windowHandle()->removeEventFilter(this);
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    void centre()
    {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            centredFrame_ = window_->frameGeometry().size();
            window_->move(CentredPosition(centredFrame_, screen->geometry()));
            // Qt's move, in device-independent pixels, also marks the place as
            // the program's own for the window manager; the device pixel is
            // then set where Qt's rounding may have missed it.
            if (!Unscaled(window_->devicePixelRatioF()) && centredFrame_ == window_->size())
                centreInDevicePixels(QMargins());
        }
    }

    static bool Unscaled(qreal ratio) { return ratio == 1.0; }

    // Centres the window by its outer size in device pixels, where the
    // platform allows: at a scale other than 1 the frame the window manager
    // announces is in device pixels, and a device-independent position
    // names only some of them.
    bool centreInDevicePixels(QMargins frame)
    {
        const std::optional<DevicePixels> at = WindowInDevicePixels(*window_);
        if (!at)
            return false;
        const QSize outer = at->client.size().grownBy(frame);
        return MoveInDevicePixels(*window_, CentredPosition(outer, at->screen) + QPoint(frame.left(), frame.top()),
                                  frame);
    }

    void centreOnceFramed()
    {
        if (!awaitingFrame_ || !window_ || !window_->isVisible())
            return;
        if (std::optional<QMargins> frame = AnnouncedFrame(*window_)) {
            stopAwaitingFrame();
            const qreal ratio = window_->devicePixelRatioF();
            if (!Unscaled(ratio)) {
                if (centreInDevicePixels(*frame))
                    return;
                // Else as near as device-independent pixels come.
                *frame = QMargins(qRound(frame->left() / ratio), qRound(frame->top() / ratio),
                                  qRound(frame->right() / ratio), qRound(frame->bottom() / ratio));
            }
            const QSize outer = window_->size().grownBy(*frame);
            if (outer == centredFrame_)
                return;
            centredFrame_ = outer;
            // The client's own position, which the window manager keeps as it
            // is, with the frame round it.
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                window_->windowHandle()->setPosition(CentredPosition(outer, screen->geometry()) +
                                                     QPoint(frame->left(), frame->top()));
            return;
        }
        // While the window manager is still building the frame, Qt may measure
        // it from a frame window that is not yet in place round the client
        // (1 x 1, or with the client still in its corner). Only a frame with a
        // border or title above the client and equal sides counts as the
        // finished one.
        const QRect frame = window_->frameGeometry(), client = window_->geometry();
        const int left = client.left() - frame.left(), top = client.top() - frame.top();
        const int right = frame.right() - client.right(), bottom = frame.bottom() - client.bottom();
        if (top <= 0 || left < 0 || bottom < 0 || left != right)
            return;
        stopAwaitingFrame();
        if (frame.size() != centredFrame_)
            centre();
    }

    QPointer<QWidget> window_;
    bool shownBefore_ = false;
    bool awaitingFrame_ = false;
    QSize centredFrame_;
};

bool UnderWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void SetDialogFrame(QWidget& window, DialogIcon icon)
{
    // Under Wayland the program draws its dialogs' title bars itself (a
    // compositor that draws title bars leaves a frameless window alone): the
    // one Qt draws there gives every window an icon and minimise and maximise
    // boxes, whatever its flags.
    if (UnderWayland()) {
        window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
        AddDialogTitleBar(window);
    } else {
        window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }
    if (icon == DialogIcon::None) {
        // Qt hands every window the application's icon unless it has one of
        // its own: an empty one leaves the place blank.
        QPixmap noIcon(16, 16);
        noIcon.fill(Qt::transparent);
        window.setWindowIcon(QIcon(noIcon));
    }
}

void CloseOnAltF4(QWidget& window)
{
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &window);
    QObject::connect(altF4, &QShortcut::activated, &window, &QWidget::close);
}

void KeepAboveOwner(QWidget& dialog, QWidget& owner)
{
    QWidget* ownerWindow = owner.window();
    dialog.winId();
    ownerWindow->winId();
    QWindow* handle = dialog.windowHandle();
    if (handle && handle->transientParent() != ownerWindow->windowHandle())
        handle->setTransientParent(ownerWindow->windowHandle());
}

QWidget* DialogOwner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if ((type == Qt::Window || type == Qt::Dialog) && window->isVisible() && window->isEnabled())
            return window;
    }
    return nullptr;
}

void CentreAtFirstShowing(QWidget& window)
{
    // A Wayland compositor decides where every window appears: the protocol
    // has no request for a window's position, so no program can centre its
    // windows there, nor put a dialog over its owner (the compositor learns
    // whose dialog it is, KeepAboveOwner, and keeps it above). Asking would
    // only be ignored.
    if (UnderWayland())
        return;
    new FirstShowingCentring(window);
}

QPoint CentredPosition(QSize frame, const QRect& screen)
{
    // Halves are truncated toward zero: an odd pixel left over goes to the
    // right and the bottom.
    const int left = std::max(0, (screen.width() - frame.width()) / 2);
    const int top = std::max(0, (screen.height() - frame.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}
