// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if CAMBIABASI_HAVE_XCB && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

std::optional<QMargins> AnnouncedFrame(const QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.windowHandle())
        return std::nullopt;
    static const xcb_atom_t extents = [connection] {
        constexpr char kName[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window.windowHandle()->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> frame;
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* sides = static_cast<const quint32*>(xcb_get_property_value(reply));
        // Left, right, top, bottom.
        frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return frame;
}

bool MayAnnounceFrame(const QByteArray& eventType, const void* message, const QWidget& window)
{
    // The window manager may set the property only after the window has been
    // exposed, and nothing else tells the window: any property change of the
    // window is a moment to look again. The top bit of an event's type only
    // says that another client sent it.
    if (eventType != "xcb_generic_event_t" || !window.windowHandle())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    return static_cast<const xcb_property_notify_event_t*>(message)->window
           == xcb_window_t(window.windowHandle()->winId());
}

#else

std::optional<QMargins> AnnouncedFrame(const QWidget& /*window*/)
{
    return std::nullopt;
}

bool MayAnnounceFrame(const QByteArray& /*eventType*/, const void* /*message*/, const QWidget& /*window*/)
{
    return false;
}

#endif
