#include "platform/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#if CAMBIABASI_HAVE_XCB && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define CAMBIABASI_X11_FLUSH 1
#endif

namespace {

// Sends what Qt has asked of the window system so far. Under X11 requests
// wait in the connection's buffer until the event loop flushes it.
void SendToDisplay()
{
#ifdef CAMBIABASI_X11_FLUSH
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
#endif
}

} // namespace

BusyCursor::BusyCursor(bool show)
{
    if (!show)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    SendToDisplay();
    shown_ = true;
}

BusyCursor::~BusyCursor()
{
    end();
}

void BusyCursor::end()
{
    if (!shown_)
        return;
    shown_ = false;
    QGuiApplication::restoreOverrideCursor();
    SendToDisplay();
}

void BusyCursor::PaintNow(QWidget& widget, const QRect& area)
{
    widget.repaint(area);
    SendToDisplay();
}
