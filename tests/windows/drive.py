#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Works cambiabasi.exe under Wine from outside, as a keyboard user does.

Keys and clicks go in through the X server (xdotool), which Wine hands to the
program as Windows input; what the program copies comes back through the
clipboard, which Wine shares with the X server (xclip). Wine has no
accessibility bridge to the X side, so what Linux's end-to-end run reads
through AT-SPI is read here from the X windows Wine makes for the program's:
their titles, icons and places.

Run by tests/windows/run inside a private X server with a Wine prefix of its
own. Every wait is bounded; the first failed check ends the run with status 1.
"""

import argparse
import os
import re
import subprocess
import sys
import time

WAIT = 20.0  # seconds: Wine is slower than a native program at everything


class Failure(Exception):
    pass


def step(text):
    print(f"-- {text}", flush=True)


def check(condition, text):
    if not condition:
        raise Failure(text)


def wait_for(what, probe, timeout=WAIT):
    """Polls probe() until it returns something true, and returns that."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def run(*args):
    return subprocess.run(args, check=True, timeout=15, capture_output=True, text=True).stdout


def keys(*names):
    run("xdotool", "key", "--delay", "80", *names)
    time.sleep(0.3)


def type_text(text):
    run("xdotool", "type", "--delay", "80", text)
    time.sleep(0.3)


def click(x, y, count=1):
    run("xdotool", "mousemove", str(x), str(y))
    time.sleep(0.2)
    run("xdotool", "click", "--repeat", str(count), "--delay", "80", "1")
    time.sleep(0.3)


def windows_named(name):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(name)}$"],
                         capture_output=True, text=True, timeout=15).stdout
    return out.split()


def x_window(name):
    """The id of the visible top-level X window with this exact title."""
    return wait_for(f"the window {name!r}", lambda: next(iter(windows_named(name)), None))


def geometry(window):
    """(x, y, width, height) of the X window, in root coordinates."""
    out = run("xwininfo", "-id", window)
    values = dict((k.strip(), v.strip()) for k, v in (line.split(":", 1) for line in out.splitlines() if ":" in line))
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def screen_size():
    width, height = run("xdotool", "getdisplaygeometry").split()
    return int(width), int(height)


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                          capture_output=True, text=True, timeout=15).stdout


class Program:
    def __init__(self, wine, path):
        self.process = subprocess.Popen([wine, path])
        self.window = x_window("Cambiabasi")
        # Wine maps the window before it has its final place and focus.
        time.sleep(1.0)
        run("xdotool", "windowfocus", "--sync", self.window)

    def client(self, x, y):
        """A point of the form's client area, below the menu bar, on the screen."""
        left, top, _, _ = geometry(self.window)
        return left + x, top + MENU_BAR + y

    def wait_exit(self, timeout=WAIT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")


# The menu bar's height above the form's controls, in pixels at 100 %.
MENU_BAR = 19


def scenario(wine, path):
    step("the window: its taskbar title and icon, centred on the screen")
    program = Program(wine, path)
    title = run("xprop", "-id", program.window, "_NET_WM_NAME")
    check('"Cambiabasi"' in title, f"the taskbar title reads {title.strip()!r}")
    icon = run("xprop", "-id", program.window, "_NET_WM_ICON")
    check("Icon (32 x 32)" in icon or "Icon (16 x 16)" in icon, "the window has no icon for the taskbar")
    x, y, width, height = geometry(program.window)
    screen_width, screen_height = screen_size()
    # Windows centres the outer frame, whose caption Wine leaves to a window
    # manager when it draws the client alone: across to the pixel, down
    # within a caption's height.
    check(abs(2 * x + width - screen_width) <= 2, f"not centred across: x {x}, width {width} on {screen_width}")
    check(abs(2 * y + height - screen_height) <= 2 * 40,
          f"not centred down: y {y}, height {height} on {screen_height}")

    step("255, base 16 chosen from the list, Enter: FF, read back through the clipboard")
    type_text("255")
    keys("shift+Tab")                          # Edit1 -> ComboBox1, backwards around the tab order
    keys("alt+Down")                           # open the list
    keys(*["Down"] * 5)                        # 11 -> 16
    keys("Return")                             # pick it; the list closes
    keys("Return")                             # Esegui, the default button
    # The result label: a double click selects its text, Ctrl+C copies it.
    click(*program.client(48, 204), count=2)
    keys("ctrl+c")
    wait_for("FF on the clipboard", lambda: clipboard() == "FF")

    step("the about box: from the ? menu, closed with Enter")
    click(*program.client(38, -MENU_BAR // 2))
    keys("Down", "Return")
    about = x_window("About")
    ax, ay, awidth, aheight = geometry(about)
    check(abs(2 * ax + awidth - screen_width) <= 2, f"the about box is not centred: x {ax}, width {awidth}")
    keys("Return")
    wait_for("the about box to close", lambda: not windows_named("About"))

    step("the message dialog: Close asks, No keeps the program")
    click(*program.client(8, 8))  # the form, to give it the focus back
    keys("alt+c")
    x_window("Confirm")
    keys("n")
    wait_for("the message to close", lambda: not windows_named("Confirm"))
    check(program.process.poll() is None, "the program ended on No")

    step("Close again, Yes: the program ends with status 0")
    keys("alt+c")
    x_window("Confirm")
    keys("y")
    status = program.wait_exit()
    check(status == 0, f"the program ended with status {status}")

    step("the session's end (wineboot --end-session): the program ends with status 0")
    program = Program(wine, path)
    subprocess.run([wine, "wineboot", "--end-session"], timeout=60, capture_output=True)
    status = program.wait_exit()
    check(status == 0, f"the program ended with status {status} at the session's end")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", required=True)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    try:
        scenario(args.wine, args.program)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], timeout=15)
        return 1
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
