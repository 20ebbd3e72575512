// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/ClipboardGuard.h"

#include <QGuiApplication>

#if CAMBIABASI_HAVE_XCB && QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QMimeData>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Sees X events before Qt does and lets them pass, except a selection request that arrives when
// memory is short. For each such request it takes the longer of the program's own two texts, tries
// an allocation of the size needed to encode it, and if that fails sends the requestor a refusal
// itself. Returning true then keeps Qt from handling the request as well.
class ClipboardRequestGuard : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client, so it is masked off before
        // comparing.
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
        // The request's own selection is not consulted: a long text in either one can get a
        // request for the other refused.
        const qsizetype characters = std::max(OwnText(QClipboard::Clipboard), OwnText(QClipboard::Selection));
        // Small texts cannot be the one allocation that fails.
        if (characters < 65'536)
            return true;
        // A UTF-16 unit needs at most three bytes in UTF-8: 65,536 of them give 196,609 bytes
        // here.
        const std::size_t bytes = std::size_t(characters) * 3 + 1;
        void* room = std::malloc(bytes);
        if (room == nullptr)
            return false;
        // Written to, so that the allocation is really made.
        static_cast<volatile char*>(room)[bytes - 1] = 0;
        // Only a trial: the room is given back for Qt's own encoding.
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
        // No property means refusal; the fields copied above let the requestor match the answer to
        // its request.
        notify.property = XCB_NONE;
        // The X server takes every event as 32 bytes.
        char bytes[32] = {};
        std::memcpy(bytes, &notify, std::min(sizeof notify, sizeof bytes));
        xcb_send_event(x11->connection(), false, request.requestor, XCB_EVENT_MASK_NO_EVENT, bytes);
        // xcb buffers requests, so without a flush the requestor could be left waiting.
        xcb_flush(x11->connection());
    }
};

} // namespace

void GuardClipboardRequests(QCoreApplication& app)
{
    // Qt does not take ownership of a native filter, so it must outlive this call.
    static ClipboardRequestGuard guard;
    app.installNativeEventFilter(&guard);
}

#else

void GuardClipboardRequests(QCoreApplication&)
{
}

#endif
