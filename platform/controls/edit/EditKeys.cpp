// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/edit/EditKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

namespace {

// Turns a key press into an editing command, a text to type, or nothing. EditKeyFor tries
// CommandFor first and asks TypedText only when no command was found, so a press that is bound to
// a command never types as well. The commands are found through Qt's standard keys, which leaves
// the actual key combinations to the platform. KeptFromShortcuts is a separate question about the
// same press, answered from a list of its own.
struct Binding {
    QKeySequence::StandardKey keys;
    EditCommand command;
};

// Searched from the top, and the first match wins, so the order counts where a platform binds one
// key to two of these. The line and block variants share a command.
constexpr Binding kBindings[] = {
    {QKeySequence::MoveToPreviousChar, EditCommand::Left},
    {QKeySequence::MoveToNextChar, EditCommand::Right},
    {QKeySequence::SelectPreviousChar, EditCommand::SelectLeft},
    {QKeySequence::SelectNextChar, EditCommand::SelectRight},
    {QKeySequence::MoveToPreviousWord, EditCommand::WordLeft},
    {QKeySequence::MoveToNextWord, EditCommand::WordRight},
    {QKeySequence::SelectPreviousWord, EditCommand::SelectWordLeft},
    {QKeySequence::SelectNextWord, EditCommand::SelectWordRight},
    {QKeySequence::MoveToStartOfLine, EditCommand::ToStart},
    {QKeySequence::MoveToStartOfBlock, EditCommand::ToStart},
    {QKeySequence::MoveToEndOfLine, EditCommand::ToEnd},
    {QKeySequence::MoveToEndOfBlock, EditCommand::ToEnd},
    {QKeySequence::SelectStartOfLine, EditCommand::SelectToStart},
    {QKeySequence::SelectStartOfBlock, EditCommand::SelectToStart},
    {QKeySequence::SelectEndOfLine, EditCommand::SelectToEnd},
    {QKeySequence::SelectEndOfBlock, EditCommand::SelectToEnd},
    {QKeySequence::Backspace, EditCommand::EraseBackwards},
    {QKeySequence::Delete, EditCommand::EraseForwards},
    {QKeySequence::DeleteStartOfWord, EditCommand::EraseWordBackwards},
    {QKeySequence::DeleteEndOfWord, EditCommand::EraseWordForwards},
    {QKeySequence::DeleteEndOfLine, EditCommand::CutToEnd},
    {QKeySequence::DeleteCompleteLine, EditCommand::CutLine},
    {QKeySequence::SelectAll, EditCommand::SelectAll},
    {QKeySequence::Undo, EditCommand::Undo},
    {QKeySequence::Redo, EditCommand::Redo},
    {QKeySequence::Copy, EditCommand::Copy},
    {QKeySequence::Cut, EditCommand::Cut},
    {QKeySequence::Paste, EditCommand::Paste},
};

// Not derived from kBindings, so a new binding there has to be weighed here separately. The two
// differ already: the document moves stand only here, Backspace and Delete only there.
constexpr QKeySequence::StandardKey kKeptFromShortcuts[] = {
    QKeySequence::Copy,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::DeleteCompleteLine,
};

// What a key press types, if anything. Ctrl (without Alt: Ctrl+Alt is AltGr
// on many keyboards) makes a command of a key, never a character; control
// characters (Tab, Escape, Delete) are keys, not text.
QString TypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier))
        return {};
    // The first character decides for the whole text.
    const QChar first = text.front();
    // Half of a surrogate pair does not count as printable, so a character beyond the basic plane
    // has to be let through as a pair.
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
    // isPrint also refuses format characters, such as the zero-width joiner, and private use ones;
    // both are accepted here as text.
    if (first.isPrint() || pair || first.category() == QChar::Other_Format ||
        first.category() == QChar::Other_PrivateUse)
        return text;
    return {};
}

EditCommand CommandFor(const QKeyEvent* event)
{
    for (const Binding& binding : kBindings) {
        // Compares with every combination the platform binds to that standard key, not just the
        // first.
        if (event->matches(binding.keys)) {
            // Under the X11 habits Ctrl+Shift+Insert pastes the primary
            // selection.
            if (binding.command == EditCommand::Paste && UnixKeyHabits() && event->key() == Qt::Key_Insert &&
                event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
                return EditCommand::PasteSelection;
            return binding.command;
        }
    }
    // Backspace erases with Shift held too, and with Ctrl a word where the
    // platform binds no key to that.
    if (event->key() == Qt::Key_Backspace)
        return event->modifiers() & Qt::ControlModifier ? EditCommand::EraseWordBackwards : EditCommand::EraseBackwards;
    // Tells EditKeyFor to look for text instead.
    return EditCommand::None;
}

} // namespace

EditKey EditKeyFor(const QKeyEvent* event)
{
    const EditCommand command = CommandFor(event);
    if (command != EditCommand::None)
        return {command, {}};
    // Reached by ordinary letters and digits, and also by presses that do nothing here, such as
    // Shift alone, whose text is empty.
    QString typed = TypedText(event);
    if (typed.isEmpty())
        return {};
    return {EditCommand::Type, typed};
}

bool KeptFromShortcuts(const QKeyEvent* event)
{
    return std::any_of(std::begin(kKeptFromShortcuts), std::end(kKeptFromShortcuts),
                       [event](QKeySequence::StandardKey k) { return event->matches(k); });
}

bool UnixKeyHabits()
{
    // Judged by whether the platform binds a key to DeleteEndOfLine, not by its name. The answer
    // is worked out at the first call and kept, so that call must come after the application
    // object exists, as Qt takes the bindings from its platform theme.
    static const bool unix = !QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty();
    return unix;
}
