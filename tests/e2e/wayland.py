#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window under Wayland, in weston, from outside.

weston runs nested on the X server (its x11 backend, drawn by pixman, so no
GPU is needed) and the program is a Wayland client of it with no X server in
sight. xdotool's keys go into weston's X window, and weston hands them to the
program's surface that has the keyboard, as a Wayland seat does. What the
window shows is read through AT-SPI as drive.py reads it, and what the
program asks of the compositor from its own protocol log (WAYLAND_DEBUG=client).
Checked:

  - every dialog (the message dialogs, the about box) is a dialog of the main
    window for the compositor (xdg_toplevel.set_parent before its first
    commit), so the compositor keeps it above the main window, also when no
    window of the program is active (a headless weston, with no keyboard);
  - a dialog's title bar has its close box and no icon, minimise or maximise
    box (weston's scene graph tells where the window is, the screen the rest),
    dragging it moves the dialog and its close box answers the question;
  - the program writes nothing on stderr but that log: no warning about what
    Wayland leaves to the compositor (the window's position, its activation);
  - keys, the focus, the default button, the access letters and the pop-up
    menu work as under X11, and the program ends with status 0 by the Close
    command's question and on SIGTERM with the question open.

Run by tests/e2e/run (mode wayland); uses drive.py's functions. Every wait is
bounded; the first failed check ends the run with status 1.
"""

import argparse
import ctypes
import glob
import os
import re
import signal
import subprocess
import sys
import tempfile

import pyatspi

# Importing drive.py must leave no compiled copy in the source tree.
sys.dont_write_bytecode = True
from aboutbox import screen_pixels  # noqa: E402
from drive import (Failure, Program, check, close_with_enter, keys, report_failure, run, step, type_text,  # noqa: E402
                   wait_for)

SOCKET = "cambiabasi-e2e"
NUMBER = {"description": "Numero da convertire"}

# One request of the protocol log: "[1234.567]  -> xdg_toplevel@20.set_parent(xdg_toplevel@15)".
# Debian 13's libwayland (1.23) writes an object as "xdg_toplevel#20".
REQUEST = re.compile(r"^\[\s*\d+\.\d+\]\s+(?:\{[^}]*\}\s+)?-> (\w+)[@#](\d+)\.(\w+)\((.*)\)\s*$")
# Any line of that log, requests and events alike.
LOG_LINE = re.compile(r"^\[\s*\d+\.\d+\]\s")


# --- weston -------------------------------------------------------------------

def end_with_this_script():
    """Run in weston's process before it starts: a headless weston outlives
    no X server, so it ends when this script ends, however that happens."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def start_weston(work, backend):
    """weston with the backend "x11" (in a window of the X server, taking its
    keys) or "headless" (no output to see, no input devices), with a runtime
    folder of its own; returns (process, that folder)."""
    runtime = os.path.join(work, backend)
    os.mkdir(runtime, 0o700)
    log_path = os.path.join(runtime, "weston.log")
    with open(log_path, "w", encoding="utf-8") as log:
        weston = subprocess.Popen(
            ["weston", f"--backend={backend}-backend.so", "--use-pixman", "--no-config", f"--socket={SOCKET}",
             "--width=1024", "--height=768", "--idle-time=0", "--debug"],
            env=dict(os.environ, XDG_RUNTIME_DIR=runtime), stdout=log, stderr=subprocess.STDOUT,
            preexec_fn=end_with_this_script)

    def window():
        if weston.poll() is not None:
            raise Failure(f"weston ended at once with status {weston.returncode}")
        if not os.path.exists(os.path.join(runtime, SOCKET)):
            return None
        if backend != "x11":
            return "none"
        out = subprocess.run(["xdotool", "search", "--class", "^Weston Compositor$"],
                             capture_output=True, text=True, timeout=10).stdout.split()
        return out[0] if out else None

    try:
        found = wait_for(f"weston ({backend})", window, timeout=30)
    except Failure as failure:
        weston.kill()
        weston.wait()
        raise Failure(f"{failure}; weston says:\n{open(log_path, encoding='utf-8').read()}")
    if backend == "x11":
        # No window manager: the X keyboard focus goes where the pointer is.
        run("xdotool", "mousemove", "--window", found, "5", "5")
        run("xdotool", "windowfocus", found)
    return weston, runtime


def stop(weston):
    weston.terminate()
    try:
        weston.wait(10)
    except subprocess.TimeoutExpired:
        weston.kill()
        weston.wait()


class WaylandProgram(Program):
    def __init__(self, path, runtime, stderr_path):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(QT_QPA_PLATFORM="wayland", XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=SOCKET,
                   WAYLAND_DEBUG="client")
        # Qt's Wayland client opens EGL, which loads Mesa's software driver
        # and unloads it again as the program ends; a block the driver still
        # holds in its own globals then looks lost to a sanitizer build's leak
        # check. Loaded from the start, the driver stays, and so does the
        # block's owner.
        driver = next(iter(sorted(glob.glob("/usr/lib/*/dri/swrast_dri.so"))), None)
        if driver:
            env["LD_PRELOAD"] = " ".join(filter(None, [env.get("LD_PRELOAD"), driver]))
        self.runtime = runtime
        self.stderr_path = stderr_path
        self.stderr_file = open(stderr_path, "w", encoding="utf-8")
        super().__init__(path, env=env, stderr=self.stderr_file)

    def stderr_lines(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def warnings(self):
        """What the program wrote on stderr besides its protocol log."""
        return [line for line in self.stderr_lines() if line.strip() and not LOG_LINE.match(line)]


# --- the protocol log -----------------------------------------------------------

class Toplevel:
    def __init__(self, surface):
        self.surface = surface
        self.title = None
        self.parent = None          # the xdg_toplevel id it was made a child of
        self.parent_title = None
        self.parent_before_commit = False
        self.committed = False

    def __repr__(self):
        return (f"<{self.title!r} parent={self.parent_title!r}"
                f"{'' if self.parent_before_commit else ' (not before its first commit)'}>")


def toplevels(lines):
    """Every xdg_toplevel the program made, in order, as the log tells it."""
    surface_of_xdg = {}   # xdg_surface id -> wl_surface id
    live = {}             # xdg_toplevel id -> Toplevel, while it exists
    made = []
    for line in lines:
        m = REQUEST.match(line)
        if not m:
            continue
        interface, oid, request, args = m.groups()
        if interface == "xdg_wm_base" and request == "get_xdg_surface":
            ids = re.findall(r"(?:xdg_surface|wl_surface)[@#](\d+)", args)
            if len(ids) == 2:
                surface_of_xdg[ids[0]] = ids[1]
        elif interface == "xdg_surface" and request == "get_toplevel":
            new = re.search(r"xdg_toplevel[@#](\d+)", args)
            if new:
                live[new.group(1)] = Toplevel(surface_of_xdg.get(oid))
                made.append(live[new.group(1)])
        elif interface == "xdg_toplevel" and oid in live:
            top = live[oid]
            if request == "set_title":
                top.title = args.strip('"')
            elif request == "set_parent":
                parent = re.search(r"xdg_toplevel[@#](\d+)", args)
                top.parent = parent.group(1) if parent else None
                top.parent_title = live[top.parent].title if parent and top.parent in live else None
                top.parent_before_commit = top.parent is not None and not top.committed
            elif request == "destroy":
                del live[oid]
        elif interface == "wl_surface" and request == "commit":
            for top in live.values():
                if top.surface == oid:
                    top.committed = True
    return made


def check_dialogs_parented(program, expected_titles):
    made = toplevels(program.stderr_lines())
    mains = [t for t in made if t.title == "Cambiabasi"]
    check(len(mains) == 1 and mains[0].parent is None, f"the main window's toplevels: {mains}")
    dialogs = [t for t in made if t.title != "Cambiabasi"]
    titles = sorted({t.title for t in dialogs})
    check(titles == sorted(expected_titles), f"dialogs shown: {titles}, not {sorted(expected_titles)}")
    for dialog in dialogs:
        check(dialog.parent_title == "Cambiabasi" and dialog.parent_before_commit,
              f"the dialog {dialog.title!r} is not the main window's dialog for the compositor: {dialog}")
    return dialogs


def check_quiet(program):
    said = program.warnings()
    check(not said, "the program wrote on stderr:\n  " + "\n  ".join(said))


# --- the title bars -------------------------------------------------------------
# weston draws no title bars. Qt draws the main window's into the window's
# own surface, 30 pixels high: the icon (22 x 22) at (8, 4), and boxes of
# 18 x 18, 6 pixels from the top, for minimise, maximise and close, their
# right edges 54, 31 and 8 pixels from the right edge. A dialog's bar, which
# the program draws itself, has the close box in the same place and nothing
# in the others.
ICON = (8, 4, 22, 22)
BOXES = {"minimise": 72, "maximise": 49, "close": 26}   # left edge, from the right


def toplevel_places(runtime):
    """Each shown toplevel's title -> its surface's (left, top, right, bottom)
    on the screen, from weston's scene graph (weston runs with --debug)."""
    out = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=10,
                         env=dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=SOCKET)).stdout
    found = re.findall(r"top-level window '([^']*)' of [^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> "
                       r"\((-?\d+), (-?\d+)\)", out)
    return {title: tuple(int(v) for v in place) for title, *place in found}


def plain(picture, rect):
    """Whether every pixel of the rectangle (x, y, w, h) has the same colour."""
    width, _, pixels = picture
    x, y, w, h = rect
    rows = {pixels[((y + dy) * width + x) * 3:((y + dy) * width + x + w) * 3] for dy in range(h)}
    return len({row[i:i + 3] for row in rows for i in range(0, len(row), 3)}) == 1


def title_bar_places(place):
    """The icon's and each box's rectangle in the title bar of a surface."""
    left, top, right, _ = place
    places = {name: (right - offset, top + 6, 18, 18) for name, offset in BOXES.items()}
    places["icon"] = (left + ICON[0], top + ICON[1], ICON[2], ICON[3])
    return places


def check_title_bar_moves(program, title):
    """Dragging the dialog's title bar moves the dialog."""
    before = wait_for(f"{title!r} in weston's scene graph", lambda: toplevel_places(program.runtime).get(title))
    x, y = before[0] + 60, before[1] + 12
    run("xdotool", "mousemove", str(x), str(y), "sleep", "0.3", "mousedown", "1", "sleep", "0.3",
        "mousemove", str(x - 20), str(y + 10), "sleep", "0.2", "mousemove", str(x - 40), str(y + 30),
        "sleep", "0.3", "mouseup", "1")
    run("xdotool", "mousemove", "5", "5")
    wait_for(f"{title!r} moved by its title bar",
             lambda: (lambda now: now and now != before)(toplevel_places(program.runtime).get(title)))


def check_dialog_title_bar(program, title):
    """The dialog's title bar shows its close box and no icon, minimise or
    maximise box; the same look at the main window's finds all of them,
    where the dialog leaves them in sight. Returns the close box's centre."""
    def drawn():
        places = toplevel_places(program.runtime)
        if title not in places or "Cambiabasi" not in places:
            return None
        picture = screen_pixels()
        return (places, picture) if not plain(picture, title_bar_places(places[title])["close"]) else None

    places, picture = wait_for(f"the title bar of {title!r} drawn", drawn)
    dialog = title_bar_places(places[title])
    for name in ("icon", "minimise", "maximise"):
        check(plain(picture, dialog[name]), f"the title bar of {title!r} shows a {name} box" if name != "icon"
              else f"the title bar of {title!r} shows an icon")
    left, top, right, bottom = places[title]
    for name, (x, y, w, h) in title_bar_places(places["Cambiabasi"]).items():
        covered = left < x + w and right > x and top < y + h and bottom > y
        check(covered or not plain(picture, (x, y, w, h)),
              f"no {name} found in the main window's title bar either: the look there sees nothing")
    x, y, w, h = dialog["close"]
    return x + w // 2, y + h // 2


# --- the scenarios --------------------------------------------------------------

def focus_number(program, what):
    program.wait_focus("text", what, **NUMBER)


def wait_button_focused(program, name, what):
    """The button has the focus. Looked up by itself: the base list's drop-down
    keeps a focused item in the tree after it has closed."""
    wait_for(f"the focus on {what}", lambda: program.find("push button", name=name, focused=True))


def keys_and_dialogs(program):
    step("the focus starts in the number field")
    focus_number(program, "the number field")

    step('type "255", pick base 16 from the list with the keyboard, Esegui by Enter')
    type_text("255")
    keys("shift+Tab")
    program.wait_focus("combo box", "the base list")
    keys("alt+Down")
    keys(*["Down"] * 5)
    keys("Return")
    keys("Return")
    program.wait_result("FF")

    step("a message: the focus on OK, Enter answers it, the focus comes back")
    keys("alt+r")                              # Refresh: an empty number field
    program.wait_result("")
    focus_number(program, "the number field after Refresh")
    keys("Return")
    program.hear_alert("Error", "Hai dimenticato di inserire il numero")
    wait_button_focused(program, "OK", "OK in the message")
    keys("Return")
    program.wait_no_alert()
    focus_number(program, "the number field after the message")

    step("the pop-up menu opens the about box; Enter closes it, and Alt+F4")
    for way_out in ("Return", "alt+F4"):
        keys("Menu")
        keys("a")
        wait_for("the about box", lambda: program.window("About"))
        wait_button_focused(program, "OK", "the about box's OK")
        check_dialog_title_bar(program, "About")
        keys(way_out)
        wait_for("the about box to hide", lambda: program.window("About") is None)
        focus_number(program, f"the number field after the about box ({way_out})")

    step("the Close question: its title bar moves it; Esc, N and its close box leave the program running")
    for answer in ("Escape", "n", "the close box"):
        keys("alt+c")
        program.hear_alert("Confirm", "Vuoi veramente uscire?")
        wait_button_focused(program, "Yes", "Yes, the default button")
        close_box = check_dialog_title_bar(program, "Confirm")
        if answer == "Escape":
            check_title_bar_moves(program, "Confirm")
            close_box = check_dialog_title_bar(program, "Confirm")
        if answer == "the close box":
            run("xdotool", "mousemove", str(close_box[0]), str(close_box[1]), "click", "1")
            run("xdotool", "mousemove", "5", "5")
        else:
            keys(answer)
        program.wait_no_alert()
        focus_number(program, f"the number field after {answer}")
        check(program.process.poll() is None, f"the program ended on {answer}")

    close_with_enter(program)

    step("each dialog was the main window's dialog for the compositor; nothing on stderr")
    check_dialogs_parented(program, ["About", "Confirm", "Error"])
    check_quiet(program)


def end_from_the_question(how, end):
    """A scenario: Close, and with the question open end(program); status 0."""
    def scenario(program):
        step(f"the Close question open, {how}: the program ends with 0")
        focus_number(program, "the number field")
        keys("alt+c")
        program.hear_alert("Confirm", "Vuoi veramente uscire?")
        end(program)
        status = program.wait_exit()
        check(status == 0, f"the program ended with status {status} ({how})")
        check_dialogs_parented(program, ["Confirm"])
        check_quiet(program)
    return scenario


def headless_dialog_owner(program):
    """In a weston without input devices no window of the program is ever
    active: the question must still be the main window's dialog."""
    step("headless: Close pressed through AT-SPI; the question is the main window's dialog")
    close = wait_for("the Close button", lambda: program.find("push button", name="Close"))
    close.acc.queryAction().doAction(0)
    program.hear_alert("Confirm", "Vuoi veramente uscire?")
    wait_for("the question's toplevel in the protocol log",
             lambda: any(t.title == "Confirm" for t in toplevels(program.stderr_lines())))
    check_dialogs_parented(program, ["Confirm"])
    program.process.send_signal(signal.SIGTERM)
    status = program.wait_exit()
    check(status == 0, f"the program ended with status {status} on SIGTERM")
    check_quiet(program)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--desktop-entry")
    parser.add_argument("--mode")
    parser.add_argument("--openbox-config")
    args = parser.parse_args()

    # A time limit's SIGTERM still ends the program and weston below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    # Start the accessibility bus before the program, so that it registers.
    pyatspi.Registry.getDesktop(0)
    work = tempfile.mkdtemp(prefix="cambiabasi-wayland-")
    westons = []
    program = None
    runs = (("x11", keys_and_dialogs),
            ("x11", end_from_the_question("Y answers Yes", lambda program: keys("y"))),
            ("x11", end_from_the_question("SIGTERM", lambda program: program.process.send_signal(signal.SIGTERM))),
            ("headless", headless_dialog_owner))
    try:
        runtimes = {}
        for number, (backend, scenario) in enumerate(runs):
            if backend not in runtimes:
                for weston in westons:
                    stop(weston)
                weston, runtimes[backend] = start_weston(work, backend)
                westons = [weston]
            program = WaylandProgram(args.program, runtimes[backend], os.path.join(work, f"stderr-{number}.log"))
            scenario(program)
            program = None
        print("wayland end-to-end: passed", flush=True)
        return 0
    except Failure as failure:
        report_failure(failure, program)
        if program:
            print("the program's stderr, besides its protocol log:", *program.warnings()[-30:],
                  sep="\n  ", file=sys.stderr)
        return 1
    finally:
        if program and program.process.poll() is None:
            program.process.kill()
            program.process.wait()
        for weston in westons:
            stop(weston)
        subprocess.run(["rm", "-rf", work], check=False)


if __name__ == "__main__":
    sys.exit(main())
