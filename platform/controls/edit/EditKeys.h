// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The number field's keys: what a key press asks of the field, decided once
// for the press.

#include <QString>

class QKeyEvent;

enum class EditCommand {
    None, // not the field's: left to the form
    Type,
    Undo,
    Redo,
    SelectAll,
    Copy,
    Paste,
    PasteSelection,
    Cut,
    CutToEnd,
    CutLine,
    ToStart,
    ToEnd,
    SelectToStart,
    SelectToEnd,
    Left,
    Right,
    SelectLeft,
    SelectRight,
    WordLeft,
    WordRight,
    SelectWordLeft,
    SelectWordRight,
    EraseForwards,
    EraseBackwards,
    EraseWordBackwards,
    EraseWordForwards,
};

// The command of a key press; for Type, the text it types.
struct EditKey {
    EditCommand command = EditCommand::None;
    QString typed;
};
EditKey EditKeyFor(const QKeyEvent* event);

// The keys the field keeps for itself even where a shortcut of the window
// would take them.
bool KeptFromShortcuts(const QKeyEvent* event);

// Which desktop's habits the keys follow: where Ctrl+K cuts to the end of
// the line (the X11 desktops and the Mac), an arrow key on a selection goes
// to that end of it; under Windows' habits the arrow steps from the caret,
// and Ctrl+Shift+Insert pastes nothing special.
bool UnixKeyHabits();
