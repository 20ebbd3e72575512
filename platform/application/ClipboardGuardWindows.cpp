// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/ClipboardGuard.h"

// Windows asks for the clipboard's text through OLE, where Qt encodes it on
// request as under X11; there is no request the program could refuse
// beforehand without answering another program's OLE call itself, so the
// guard does nothing here.
void GuardClipboardRequests(QCoreApplication& /*app*/)
{
}
