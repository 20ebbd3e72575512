// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The kind of a message: it fixes the caption and icon of the dialog that
// shows it. The engine reports Warning and Error; the window also asks its
// Close question as a Confirmation.
enum class DialogKind { Warning, Error, Confirmation };

// The dialog caption of each kind. These stay English although every other
// text of the program is Italian; the command-line tool prints them too.
constexpr const char* DialogCaption(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning:
        return "Warning";
    case DialogKind::Error:
        return "Error";
    case DialogKind::Confirmation:
        return "Confirm";
    }
    return "";
}
