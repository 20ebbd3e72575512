// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/WindowFrame.h"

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
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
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
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        const auto* sides = static_cast<const quint32*>(xcb_get_property_value(reply));
        // Left, right, top, bottom.
        frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return frame;
}

std::optional<DevicePixels> WindowInDevicePixels(const QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    // With more than one screen the primary one is a part of the X screen,
    // which only an extension tells.
    if (!connection || !window.windowHandle() || QGuiApplication::screens().size() != 1)
        return std::nullopt;
    const auto client = xcb_window_t(window.windowHandle()->winId());
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr);
    if (!size)
        return std::nullopt;
    const xcb_window_t root = size->root;
    DevicePixels at;
    at.client.setSize(QSize(size->width, size->height));
    std::free(size);
    xcb_translate_coordinates_reply_t* place =
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr);
    xcb_get_geometry_reply_t* screen = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr);
    std::optional<DevicePixels> found;
    if (place && screen) {
        at.client.moveTopLeft(QPoint(place->dst_x, place->dst_y));
        at.screen = QRect(0, 0, screen->width, screen->height);
        found = at;
    }
    std::free(place);
    std::free(screen);
    return found;
}

bool MoveInDevicePixels(QWidget& window, QPoint clientTopLeft, QMargins frame)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.windowHandle())
        return false;
    const auto client = xcb_window_t(window.windowHandle()->winId());
    // A window manager reads a requested position by the window's gravity
    // (ICCCM 4.1.2.3), which Qt sets in WM_NORMAL_HINTS as it places the
    // window: static, the client's own corner; north-west (also when none is
    // set), the frame's corner.
    constexpr quint32 kHasGravity = 1u << 9;
    constexpr quint32 kNorthWest = 1, kStatic = 10;
    quint32 gravity = kNorthWest;
    xcb_get_property_reply_t* hints = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, client, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        nullptr);
    if (hints && hints->format == 32 && xcb_get_property_value_length(hints) == 18 * 4) {
        const auto* fields = static_cast<const quint32*>(xcb_get_property_value(hints));
        if (fields[0] & kHasGravity)
            gravity = fields[17];
    }
    std::free(hints);
    QPoint requested;
    if (gravity == kStatic)
        requested = clientTopLeft;
    else if (gravity == kNorthWest)
        requested = clientTopLeft - QPoint(frame.left(), frame.top());
    else
        return false;
    const qint32 values[] = {requested.x(), requested.y()};
    xcb_configure_window(connection, client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
    return true;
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
    return static_cast<const xcb_property_notify_event_t*>(message)->window ==
        xcb_window_t(window.windowHandle()->winId());
}

#else

// Without xcb, or on Windows: nothing is announced later, and windows are
// placed through Qt. Windows draws a window's frame itself and tells its
// size before the window is shown, so Qt's frameGeometry() is right from the
// first showing, and Qt places windows in the device pixels Windows counts in.

std::optional<QMargins> AnnouncedFrame(const QWidget& /*window*/)
{
    return std::nullopt;
}

std::optional<DevicePixels> WindowInDevicePixels(const QWidget& /*window*/)
{
    return std::nullopt;
}

bool MoveInDevicePixels(QWidget& /*window*/, QPoint /*clientTopLeft*/, QMargins /*frame*/)
{
    return false;
}

bool MayAnnounceFrame(const QByteArray& /*eventType*/, const void* /*message*/, const QWidget& /*window*/)
{
    return false;
}

#endif
