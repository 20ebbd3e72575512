#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The main window around the about box, and its tooltips, from outside.

Under openbox, with keys, clicks and screenshots through the X server:
  - the focus comes back to the control that had it, for every control that
    can hold it and every way out of the about box (OK clicked, Enter, the
    close box, Alt+F4), and a key then acts there;
  - while the box is shown the main window's uncovered pixels are those it
    had before;
  - a key takes a showing tooltip away at once.

Run by tests/e2e/run (mode aboutbox); uses drive.py's functions. Every wait is
bounded; the first failed check ends the run with status 1.
"""

import subprocess
import sys
import time

import pyatspi

# Importing drive.py must leave no compiled copy in the source tree.
sys.dont_write_bytecode = True
from drive import (check, frame_extents, geometry, keys, run, run_with_program, script_arguments, step,  # noqa: E402
                   type_text, wait_for, x_window)

NUMBER = ("text", "the number field", {"description": "Numero da convertire"})
ESEGUI = ("push button", "Esegui", {"name": "Esegui"})
RADIO = ("radio button", "the checked radio button", {"name": "da Base 10 a Base n"})
REFRESH = ("push button", "Refresh", {"name": "Refresh"})
BASE_LIST = ("combo box", "the base list", {})

# Each control that can hold the focus, and the Tabs from the number field
# that bring it there.
CONTROLS = ((NUMBER, 0), (ESEGUI, 1), (RADIO, 2), (REFRESH, 3), (BASE_LIST, 4))


def wait_focus_on(program, control):
    role, what, attributes = control
    return program.wait_focus(role, what, **attributes)


def pointer_away():
    """The pointer where it rests on no window: no hover look, no tooltip."""
    run("xdotool", "mousemove", "0", "0")


def click_at(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")
    pointer_away()


def centre_of(node):
    extents = node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def open_about(program):
    keys("Menu")                               # the pop-up menu at the focused control
    keys("a", settle=False)                    # &About...
    wait_for("the about box", lambda: program.window("About"))
    program.wait_focus("push button", "the about box's OK", name="OK")


def leave_with_ok_click(program):
    click_at(*centre_of(program.find("push button", name="OK")))


def leave_with_enter(program):
    keys("Return", settle=False)


def leave_with_close_box(program):
    keys("super+F4", settle=False)             # openbox's Close, as the close box does


def leave_with_alt_f4(program):
    keys("alt+F4", settle=False)


WAYS_OUT = (("OK clicked", leave_with_ok_click), ("Enter", leave_with_enter),
            ("the close box", leave_with_close_box), ("Alt+F4", leave_with_alt_f4))


def focus_round_trips(program):
    for control, tabs in CONTROLS:
        for way, leave in WAYS_OUT:
            step(f"focus on {control[1]}, About, leave by {way}: the focus comes back")
            # Refresh: everything as at the start, focus in the number field.
            # Each key is followed by a wait for what it does; WAYS_OUT too.
            keys("alt+r", settle=False)
            wait_focus_on(program, NUMBER)
            if tabs:
                keys(*["Tab"] * tabs, settle=False)
            wait_focus_on(program, control)
            open_about(program)
            leave(program)
            wait_for("the about box to hide", lambda: program.window("About") is None)
            wait_focus_on(program, control)


def base_list_text(program):
    """The text typed into the base list: its edit part, the one text object
    without a name (the number field is named by its prompt)."""
    edit = program.find("text", name="")
    return edit.text() if edit is not None else None


def keys_act_where_the_focus_came_back(program):
    step("base list, About, OK: a digit typed goes into the base list")
    keys("alt+r")
    wait_focus_on(program, NUMBER)
    keys(*["Tab"] * 4)
    wait_focus_on(program, BASE_LIST)
    open_about(program)
    keys("Return")
    wait_for("the about box to hide", lambda: program.window("About") is None)
    keys("End", "0")
    wait_for("the base list reading \"110\"", lambda: base_list_text(program) == "110")
    number = program.find("text", description="Numero da convertire")
    check(number.text() == "", f"the number field took the digit: {number.text()!r}")

    step("Refresh, About, OK: Enter presses Refresh, not Esegui")
    keys("alt+r")
    wait_focus_on(program, NUMBER)
    type_text("255")
    keys(*["Tab"] * 3)
    wait_focus_on(program, REFRESH)
    open_about(program)
    keys("Return")
    wait_for("the about box to hide", lambda: program.window("About") is None)
    wait_focus_on(program, REFRESH)
    keys("Return")
    # Refresh empties the field and puts the focus there; Esegui would
    # convert and leave the focus on Refresh.
    wait_focus_on(program, NUMBER)
    number = program.find("text", description="Numero da convertire")
    check(number.text() == "", f"Enter did not press Refresh: the number field reads {number.text()!r}")
    check(program.alert() is None, "Enter ran Esegui")


# --- pictures of the screen ---------------------------------------------------

def screen_pixels():
    """The whole screen as (width, height, RGB bytes), through ImageMagick's import."""
    data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], check=True, timeout=30,
                          capture_output=True).stdout
    # Binary PPM: "P6", width, height, maximum, each followed by one blank.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    check(fields[0] == b"P6" and fields[3] == b"255", f"import gave no 8-bit PPM: {fields}")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def uncovered(picture, window, cover):
    """The pixels of window (x, y, w, h) outside cover, row by row."""
    width, _, pixels = picture
    x0, y0, w, h = window
    cx0, cy0, cw, ch = cover
    rows = []
    for y in range(y0, y0 + h):
        row = pixels[(y * width + x0) * 3:(y * width + x0 + w) * 3]
        if cy0 <= y < cy0 + ch:
            left = max(0, min(w, cx0 - x0))
            right = max(0, min(w, cx0 + cw - x0))
            row = row[:left * 3] + row[right * 3:]
        rows.append(row)
    return rows


def darkest(rows):
    return min((min(row[i], row[i + 1], row[i + 2]) for row in rows for i in range(0, len(row), 3)), default=255)


def look_unchanged_under_the_box(program, window):
    step("the main window's uncovered pixels: the same before and while the box is shown")
    keys("alt+r")
    wait_focus_on(program, NUMBER)
    type_text("255")
    keys("Return")                             # Esegui: 255 in base 11
    program.wait_result("212")
    keys(*["Tab"] * 3)                         # Refresh: the dark frame moves to it
    wait_focus_on(program, REFRESH)
    pointer_away()
    # The focus on a button: no caret blinks, and an active button is drawn
    # alike whether or not the window is active.
    time.sleep(0.5)
    client = geometry(window)
    before = screen_pixels()

    open_about(program)
    about = x_window("About")
    x, y, w, h = geometry(about)
    left, right, top, bottom = frame_extents(about)
    box = (x - left, y - top, w + left + right, h + top + bottom)
    # Long enough for every repaint the disabling asks for.
    time.sleep(1.0)
    meanwhile = screen_pixels()
    kept, now = uncovered(before, client, box), uncovered(meanwhile, client, box)
    check(darkest(kept) == 0, f"the main window shows no black before the box: darkest {darkest(kept)}")
    changed = sum(a != b for a, b in zip(kept, now))
    check(changed == 0, f"{changed} rows of the main window's uncovered parts changed under the box "
                        f"(darkest pixel {darkest(kept)} before, {darkest(now)} meanwhile)")
    keys("Return")
    wait_for("the about box to hide", lambda: program.window("About") is None)
    wait_focus_on(program, REFRESH)


# --- tooltips -------------------------------------------------------------------

def tooltips(program):
    """The program's tooltip windows that are on screen."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid)],
                         capture_output=True, text=True, timeout=10).stdout.split()
    return [w for w in out if "_NET_WM_WINDOW_TYPE_TOOLTIP" in run("xprop", "-id", w, "_NET_WM_WINDOW_TYPE")]


def key_takes_the_tooltip_away(program):
    step("the number field's tooltip; Right: gone as soon as the key has been handled")
    keys("alt+r")
    wait_focus_on(program, NUMBER)
    type_text("255")
    keys("Home")
    number = program.find("text", description="Numero da convertire")
    check(number.acc.queryText().caretOffset == 0, "the caret is not at the start of the number field")
    run("xdotool", "mousemove", *map(str, centre_of(number)))
    wait_for("the tooltip \"Numero da convertire\"", lambda: tooltips(program))
    run("xdotool", "key", "Right")
    # The caret has moved: the program has handled the key. By then the
    # tooltip must be gone; Qt alone would leave it on screen for seconds.
    wait_for("the key handled", lambda: number.acc.queryText().caretOffset == 1)
    check(not tooltips(program), "the tooltip is still shown after the key was handled")
    pointer_away()


def main():
    args = script_arguments()

    def scenario(program):
        window = x_window("Cambiabasi")
        pointer_away()
        wait_focus_on(program, NUMBER)
        key_takes_the_tooltip_away(program)
        look_unchanged_under_the_box(program, window)
        keys_act_where_the_focus_came_back(program)
        focus_round_trips(program)

    return run_with_program(args.program, args.openbox_config, scenario, "about box and tooltips")


if __name__ == "__main__":
    sys.exit(main())
