#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A long conversion (a number of millions of base-36 digits, converted
beside the window) worked from outside while it runs, as an impatient user
and a screen reader would: keys typed ahead of the conversion's message
answer the message and then reach the field, and a click focuses what it
lands on after the message; a screen reader's new text and
press of Esegui wait for the result and come after it, the controls reading
as busy meanwhile; Close pressed through the screen reader asks once the
result is there, and No keeps it.

Run by tests/e2e/run like drive.py, whose helpers it uses; no window manager.
"""

import subprocess
import sys

import pyatspi

import drive
from drive import check, keys, step, wait_for

# Long enough for the conversion to outlast what is done during it (about a
# second here), short enough to paste quickly.
LENGTH = 3_000_000


def paste(text):
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True, timeout=30, check=True)
    keys("ctrl+a", "ctrl+v")


def field(program):
    return program.find("text", description="Numero da convertire")


def field_tail(program, count):
    text = field(program).acc.queryText()
    return text.characterCount, text.getText(max(0, text.characterCount - count), text.characterCount)


def busy(node):
    return node is not None and node.acc.getState().contains(pyatspi.STATE_BUSY)


def keys_typed_ahead_of_the_message(program):
    step("Esegui, then Enter and abc typed at once: Enter answers the message, abc goes into the field")
    paste("!" + "Z" * LENGTH)
    # One burst: every key after the first waits for the conversion.
    drive.run("xdotool", "key", "--delay", "0", "Return", "Return", "a", "b", "c")
    wait_for("abc after the number", lambda: field_tail(program, 3) == (LENGTH + 4, "abc"), timeout=60)
    check(program.alert() is None, "the message is still open")
    check(program.result() not in ("", "Nessun risultato"), "no result after the message")


def open_menu(program):
    """The list of a menu that is open, if one is."""
    return program.find("popup menu", showing=True)


def alt_letter_typed_ahead_of_the_message(program):
    step("Esegui, then Enter and Alt+F typed during the conversion: Enter answers the message, then the file menu opens")
    paste("!" + "Z" * LENGTH)
    # Alt+F a moment after the Enter that starts the conversion: the menu
    # bar's letter is matched as Qt reads the key, and a screen reader's
    # bridge may still hold that Enter then.
    drive.run("xdotool", "key", "Return", "sleep", "0.3", "key", "--delay", "0", "Return", "alt+f")
    menu = wait_for("the file menu open", lambda: open_menu(program), timeout=60)
    check(program.alert() is None, "the message is still open")
    items = [child.get_name() for child in menu.acc]
    check("esegui" in items, f"the menu open is not the file menu: {items}")
    keys("Escape")
    wait_for("the menu closed", lambda: open_menu(program) is None)
    keys("Escape")                             # out of the menu bar too
    program.wait_focus("text", "the number field", description="Numero da convertire")


def middle(node):
    x, y, width, height = node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(x + width // 2), str(y + height // 2)


def click_typed_ahead_of_the_message(program):
    step("Esegui, then Enter and a click on the base list at once: the click focuses the list after the message")
    paste("!" + "Z" * LENGTH)
    program.wait_focus("text", "the number field", description="Numero da convertire")
    base_list = program.find("combo box")
    check(base_list is not None, "no base list")
    drive.run("xdotool", "key", "--delay", "0", "Return", "Return", "mousemove", *middle(base_list), "click", "1")
    program.wait_focus("combo box", "the base list after the message")
    check(program.alert() is None, "the message is still open")
    keys("Tab")
    program.wait_focus("text", "the number field", description="Numero da convertire")


def screen_reader_during_the_conversion(program):
    step("during the conversion a screen reader sets the field to FF and presses Esegui: both after the result")
    paste("Z" * LENGTH)
    edit = field(program)
    esegui = program.find("push button", name="Esegui")
    check(esegui is not None, "no Esegui button")
    keys("Return")
    wait_for("the field busy", lambda: busy(edit), timeout=30)
    check(busy(esegui), "Esegui is not busy while the field is")
    edit.acc.queryEditableText().setTextContents("FF")
    esegui.acc.queryAction().doAction(0)
    length = edit.acc.queryText().characterCount
    if busy(edit):
        check(length == LENGTH, "the field changed during the conversion")
    # Had they not waited, the long result would have come after 555.
    program.wait_result("555")
    check(field(program).text() == "FF", f"the field reads {field(program).text()!r}")
    check(not busy(field(program)), "the field is still busy")


def close_during_the_conversion(program):
    step("Close pressed by a screen reader during the conversion asks after the result; No keeps it")
    paste("Z" * LENGTH)
    close = program.find("push button", name="Close")
    check(close is not None, "no Close button")
    edit = field(program)
    keys("Return")
    wait_for("the field busy", lambda: busy(edit), timeout=30)
    close.acc.queryAction().doAction(0)
    program.hear_alert("Confirm", "Vuoi veramente uscire?")
    result = program.result()
    check(len(result) > 1000, f"the result was not there when Close asked: {result[:20]!r}")
    no = wait_for("the No button", lambda: program.find("push button", name="No"))
    no.acc.queryAction().doAction(0)
    program.wait_no_alert()
    check(program.result() == result, "the result changed")


def main():
    args = drive.script_arguments()

    def scenario(program):
        drive.x_window("Cambiabasi")
        step("base 36 to base 10")
        drive.base_36_to_decimal(program)
        keys_typed_ahead_of_the_message(program)
        alt_letter_typed_ahead_of_the_message(program)
        click_typed_ahead_of_the_message(program)
        screen_reader_during_the_conversion(program)
        close_during_the_conversion(program)
        drive.close_with_enter(program)

    return drive.run_with_program(args.program, None, scenario, "long conversion end-to-end")


if __name__ == "__main__":
    sys.exit(main())
