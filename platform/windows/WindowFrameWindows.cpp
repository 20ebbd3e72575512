// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/WindowFrame.h"

// Windows draws a window's frame itself and tells its size as soon as the
// window exists, before it is shown: Qt's frameGeometry() is right from the
// first showing, so nothing is ever announced later. Qt also places windows in
// the device pixels Windows counts in, so there is nothing to place apart.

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
