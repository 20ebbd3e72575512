#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A result too long for the window, worked from outside as a mouse and
keyboard user does: the whole result comes up in a tooltip, a double-click
selects it, Ctrl+C copies it whole (read back from the X server with xclip,
also the primary selection, which a middle click pastes), and while the label holds a selection Enter,
the access letters, the number field's own Ctrl+C and the pop-up menu still
do what they do everywhere else in the window.

Run by tests/e2e/run like drive.py, whose helpers it uses; no window manager
(the program activates its window itself).
"""

import argparse
import subprocess
import sys
import time

import pyatspi

import drive
from drive import check, keys, step, type_text, wait_for


def number(letters):
    """letters Z's in base 36, in base 10: the result Esegui shows."""
    return str(36 ** letters - 1)


def selection(name):
    return subprocess.run(["xclip", "-o", "-selection", name], capture_output=True, text=True, timeout=15).stdout


def label_centre(program, text):
    """Where on the screen the result label showing text is, near its left."""
    node = wait_for(f"the label reading {text[:12]}...", lambda: program.find("status bar", name=text))
    box = node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(box.width > 0 and box.height > 0, f"the label has no extent: {box}")
    return box.x + min(box.width // 2, 150), box.y + box.height // 2


def point_at(x, y):
    # Not --sync: it waits for a motion that never comes when the pointer is
    # there already.
    drive.run("xdotool", "mousemove", str(x), str(y))
    time.sleep(0.1)


def double_click(program, text):
    point_at(*label_centre(program, text))
    drive.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.2)


def right_click(program, text):
    point_at(*label_centre(program, text))
    drive.run("xdotool", "click", "3")


def window_at(x, y):
    """Whether a window of the program other than the main one has its
    top-left corner at x, y: the pop-up menu opens at the pointer (a tooltip
    comes up below the control instead)."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "cambiabasi"],
                         capture_output=True, text=True, timeout=15).stdout
    return any(drive.geometry(window)[:2] == (x, y) for window in out.split())


def scenario(program):
    step("base 36 to base 10, then 40 Z's and Enter")
    drive.base_36_to_decimal(program)
    type_text("Z" * 40)
    keys("Return")
    program.wait_result(number(40))
    check(len(number(40)) == 63, "the sample is not the 63-digit result")

    step("resting on the result shows it whole, with its count of digits")
    x, y = label_centre(program, number(40))
    point_at(x, y)
    tip = wait_for("the result's tooltip", lambda: next(
        (w for w in program.windows() if w.role == "tool tip" and w.showing), None))
    check(tip.name.endswith("63 cifre") and tip.name.replace("\n", "").startswith(number(40)),
          f"the tooltip reads {tip.name!r}")
    point_at(x, 5)                             # away, over the number field's row

    step("the next number waits in the field; double-click selects the result, Ctrl+C copies it")
    keys("ctrl+a")
    type_text("Z" * 39)
    double_click(program, number(40))
    keys("ctrl+c")
    wait_for("the whole result on the clipboard", lambda: selection("clipboard") == number(40))
    check(selection("primary") == number(40), f"the primary selection reads {selection('primary')!r}")

    step("Enter still presses Esegui while the label holds the selection")
    keys("Return")
    program.wait_result(number(39))

    step("the number field's Ctrl+C copies the field's own selection")
    double_click(program, number(39))
    field = program.find("text", description="Numero da convertire")
    box = field.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    point_at(box.x + 10, box.y + box.height // 2)
    drive.run("xdotool", "click", "1")
    program.wait_focus("text", "the number field after a click", description="Numero da convertire")
    keys("ctrl+a", "ctrl+c")
    wait_for("the field's text on the clipboard", lambda: selection("clipboard") == "Z" * 39)

    step("Alt+E presses Esegui while the label holds the selection")
    keys("ctrl+a")
    type_text("Z" * 38)
    double_click(program, number(39))
    keys("alt+e")
    program.wait_result(number(38))

    step("a middle click into the number field pastes the selected result there")
    double_click(program, number(38))
    wait_for("the result as the primary selection", lambda: selection("primary") == number(38))
    point_at(box.x + box.width - 5, box.y + box.height // 2)
    drive.run("xdotool", "click", "2")
    wait_for("the result pasted into the number field",
             lambda: number(38) in program.find("text", description="Numero da convertire").text())

    step("a right click on the selected result opens the window's menu; its Refresh empties the label")
    double_click(program, number(38))
    at = label_centre(program, number(38))
    check(not window_at(*at), "a window is open at the pointer before the right click")
    right_click(program, number(38))
    wait_for("the pop-up menu at the pointer", lambda: window_at(*at))
    keys("r")                                  # &Refresh
    program.wait_result("")
    program.wait_focus("text", "the number field after Refresh", description="Numero da convertire")
    wait_for("the menu closed", lambda: not window_at(*at))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--desktop-entry", required=True)
    parser.add_argument("--mode", choices=("bare",), required=True)
    parser.add_argument("--openbox-config")
    args = parser.parse_args()

    def whole(program):
        drive.x_window("Cambiabasi")
        scenario(program)
        drive.close_with_enter(program)

    return drive.run_with_program(args.program, None, whole, "result label end-to-end")


if __name__ == "__main__":
    sys.exit(main())
