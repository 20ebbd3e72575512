#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Works the Cambiabasi window from outside, as a keyboard user does, and
reads it back as a screen reader does.

Keys go in through the X server (xdotool, XTEST), so they take the same path
as a real keyboard's: the window system's focus, Qt's key handling, the
form's default button and access letters. What the window shows is read
through AT-SPI, the accessibility bus Orca listens to, so a result that does
not reach a screen reader fails here even if it is painted.

Run by tests/e2e/run inside a private X server and D-Bus session. Two modes:
  bare     no window manager: the program must activate its window itself
  openbox  a real window manager: minimise and maximise, focus after the
           about box and after a message dialog
  centring openbox again, only for the centring of the framed window
  scaled   openbox at 200 % (tests/e2e/run sets QT_SCALE_FACTOR): every
           control's text whole on the screen's pixels, then as openbox
Every wait is bounded; the first failed check ends the run with status 1.
"""

import argparse
import os
import re
import subprocess
import sys
import time

import gi

import text_ink

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

WAIT = 10.0  # seconds for anything the program should do at once


class Failure(Exception):
    pass


def step(text):
    print(f"-- {text}", flush=True)


def wait_for(what, probe, timeout=WAIT):
    """Polls probe() until it returns something true, and returns that."""
    end = time.monotonic() + timeout
    last = None
    while True:
        try:
            value = probe()
        except Exception as error:  # a vanished window mid-walk: try again
            value, last = None, error
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}" + (f" (last error: {last})" if last else ""))
        time.sleep(0.05)
        pump_events()


def pump_events():
    """Delivers the AT-SPI events that have arrived to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def check(condition, text):
    if not condition:
        raise Failure(text)


def run(*args):
    return subprocess.run(args, check=True, timeout=15, capture_output=True, text=True).stdout


def keys(*names, settle=True):
    """Presses the keys, then gives the program a moment to handle them.
    settle=False leaves out the moment where the next thing done is a wait
    for what the keys bring about."""
    run("xdotool", "key", "--delay", "60", *names)
    if settle:
        time.sleep(0.15)


def type_text(text):
    run("xdotool", "type", "--delay", "60", text)
    time.sleep(0.15)


# --- the accessibility tree ------------------------------------------------

def role_name(acc):
    """The object's role by the name Debian 12's AT-SPI gives it. Debian 13's
    (2.56) names one role the tests meet otherwise, by the same value:
    ROLE_PUSH_BUTTON is "button" there."""
    role = acc.getRole()
    if role == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return Atspi.role_get_name(role)


class Node:
    """One accessible object as a screen reader sees it at this moment."""

    def __init__(self, acc):
        self.acc = acc
        self.role = role_name(acc)
        self.name = acc.name or ""
        self.description = acc.description or ""
        states = acc.getState()
        self.focused = states.contains(pyatspi.STATE_FOCUSED)
        self.checked = states.contains(pyatspi.STATE_CHECKED)
        self.active = states.contains(pyatspi.STATE_ACTIVE)
        self.showing = states.contains(pyatspi.STATE_SHOWING)

    def __repr__(self):
        flags = "".join(f for f, on in (("F", self.focused), ("C", self.checked), ("A", self.active)) if on)
        return f"<{self.role} {self.name!r} {self.description!r} {flags}>"

    def text(self):
        """The text of an editable or static text object."""
        try:
            t = self.acc.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return self.name


class Program:
    def __init__(self, path, env=None, stderr=None):
        """env: the program's whole environment, if not the X server's one."""
        if env is None:
            env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([path], env=env, stderr=stderr)
        # What a screen reader is told without asking: changed names and
        # descriptions, which keep what it has read of the window up to date.
        # What Orca itself speaks is heard by hear.py.
        self.announced = []
        self.listener = Atspi.EventListener.new(self._heard)
        self.listener.register("object:property-change:accessible-name")
        self.listener.register("object:property-change:accessible-description")
        self.app = wait_for("the program on the accessibility bus", self._find_app)
        # Read afresh every time: a cached name would hide a missed update.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def _heard(self, event):
        try:
            source = event.source
            self.announced.append((role_name(source), source.get_name(), source.get_description()))
        except Exception:  # the object may be gone already
            pass

    def wait_announced(self, role, name, description):
        try:
            wait_for(f"{name!r} announced", lambda: (role, name, description) in self.announced)
        except Failure:
            raise Failure(f"no change to {name!r}, {description!r} was announced; heard {self.announced}")

    def _find_app(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended early with status {self.process.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.process.pid and app.childCount > 0:
                return app
        return None

    def nodes(self):
        self.app.clear_cache()
        found = []

        def walk(acc, depth):
            if acc is None or depth > 12:
                return
            found.append(Node(acc))
            for child in acc:
                walk(child, depth + 1)

        for window in self.app:
            walk(window, 0)
        return found

    def windows(self):
        self.app.clear_cache()
        return [Node(w) for w in self.app if w is not None]

    def _first(self, wanted, descend=lambda acc: True):
        """The first object in the order nodes() gives for which wanted(acc)
        gives a Node. Each object costs a round trip over the bus for every
        property read, so the probes read one first and stop at the first
        match; descend(acc) false leaves acc's children out."""
        self.app.clear_cache()

        def walk(acc, depth):
            if acc is None or depth > 12:
                return None
            node = wanted(acc)
            if node is not None:
                return node
            if not descend(acc):
                return None
            for child in acc:
                node = walk(child, depth + 1)
                if node is not None:
                    return node
            return None

        for window in self.app:
            node = walk(window, 0)
            if node is not None:
                return node
        return None

    def find(self, role, **attributes):
        def wanted(acc):
            if role_name(acc) != role:
                return None
            node = Node(acc)
            return node if all(getattr(node, k) == v for k, v in attributes.items()) else None
        return self._first(wanted)

    def focused(self):
        """The focused object. An item of a combo box's list counts only while
        the list is open: Qt 6.8 leaves the focused state on the base list's
        current item after its list has closed."""
        def wanted(acc):
            return Node(acc) if acc.getState().contains(pyatspi.STATE_FOCUSED) else None

        def descend(acc):
            return acc.getRole() != pyatspi.ROLE_COMBO_BOX or acc.getState().contains(pyatspi.STATE_EXPANDED)
        return self._first(wanted, descend)

    def wait_focus(self, role, what, **attributes):
        def probe():
            node = self.focused()
            if node and node.role == role and all(getattr(node, k) == v for k, v in attributes.items()):
                return node
            return None
        try:
            return wait_for(f"the focus on {what}", probe)
        except Failure:
            raise Failure(f"the focus is not on {what} but on {self.focused()} "
                          f"(every focused object: {[n for n in self.nodes() if n.focused]})")

    def result(self):
        """The result label's text: the status bar's name, "Nessun risultato"
        while the label is empty."""
        node = self.find("status bar")
        check(node is not None, "no status bar (the result, Label3)")
        return "" if node.name == "Nessun risultato" else node.name

    def wait_result(self, expected):
        try:
            wait_for(f"the result {expected!r}", lambda: self.result() == expected)
        except Failure:
            raise Failure(f"the result reads {self.result()!r}, not {expected!r}")

    def window(self, name):
        """The top-level window with this caption, while it is shown."""
        for window in self.windows():
            if window.name == name and window.showing:
                return window
        return None

    def alert(self):
        for window in self.windows():
            if window.role == "alert" and window.showing:
                return window
        return None

    def hear_alert(self, caption, text):
        """Waits for a message dialog and checks what a screen reader reads of it."""
        node = wait_for(f"the message {text!r}", self.alert)
        check(node.name == caption, f"the message is captioned {node.name!r}, not {caption!r}")
        check(node.description == text, f"the message reads {node.description!r}, not {text!r}")
        labels = [n.name for n in self.nodes() if n.role == "label"]
        check(text in labels, f"no label of the message reads {text!r}: {labels}")
        return node

    def wait_no_alert(self):
        wait_for("the message to close", lambda: self.alert() is None)

    def wait_exit(self, timeout=WAIT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")


# --- X windows ---------------------------------------------------------------

def x_window(name):
    """The id of the visible top-level X window with this exact title."""
    def probe():
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(name)}$"],
                             capture_output=True, text=True, timeout=10).stdout.split()
        return out[0] if out else None
    return wait_for(f"the window {name!r}", probe)


def xprop(window, prop):
    return run("xprop", "-id", window, prop)


def geometry(window):
    """(x, y, width, height) of the client area, in root coordinates."""
    # xwininfo, not xdotool getwindowgeometry: under a reparenting window
    # manager the latter adds the frame's offset to the position once more.
    out = run("xwininfo", "-id", window)
    values = dict((k.strip(), v.strip()) for k, v in (line.split(":", 1) for line in out.splitlines() if ":" in line))
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def frame_extents(window):
    out = xprop(window, "_NET_FRAME_EXTENTS")
    numbers = [int(n) for n in re.findall(r"\d+", out.split("=", 1)[-1])] if "=" in out else []
    return tuple(numbers) if len(numbers) == 4 else (0, 0, 0, 0)


def net_wm_state(window):
    return xprop(window, "_NET_WM_STATE")


def screen_size():
    width, height = run("xdotool", "getdisplaygeometry").split()
    return int(width), int(height)


# --- the scenario ------------------------------------------------------------

def start_window_manager(config):
    wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", config],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("openbox to manage the screen",
             lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))
    return wm


def check_desktop_entry(window, entry):
    """The task bar groups by WM_CLASS; the menu entry must name the same class."""
    wm_class = re.findall(r'"([^"]*)"', xprop(window, "WM_CLASS"))
    wanted = next((line.split("=", 1)[1].strip() for line in open(entry, encoding="utf-8")
                   if line.startswith("StartupWMClass=")), None)
    check(len(wm_class) == 2, f"WM_CLASS is {wm_class}")
    check(wm_class[1] == wanted,
          f"WM_CLASS class {wm_class[1]!r} does not match StartupWMClass={wanted!r}")


def check_centred(window):
    """The frame ends centred on the screen, by its outer size.

    The window is centred once before it is mapped, by the size it knows then
    (openbox has not framed it yet), and again at its first exposure, by the
    framed size. Between the two it may stand a few pixels off for a moment,
    so what is checked is where it settles, within the usual bound."""
    seen = {}

    def centred():
        x, y, width, height = geometry(window)
        left, right, top, bottom = frame_extents(window)
        outer_w, outer_h = width + left + right, height + top + bottom
        screen_w, screen_h = screen_size()
        want = (max(0, (screen_w - outer_w) // 2), max(0, (screen_h - outer_h) // 2))
        seen.update(framed=left + right + top + bottom > 0, at=(x - left, y - top), want=want,
                    outer=(outer_w, outer_h), screen=(screen_w, screen_h), client=(x, y))
        return seen["framed"] and seen["at"] == want

    try:
        wait_for("the framed window centred", centred)
    except Failure:
        check(seen.get("framed"), "openbox drew no frame around the window")
        raise Failure(f"the framed window is at {seen['at']}, not centred at {seen['want']} "
                      f"(outer size {seen['outer'][0]} x {seen['outer'][1]} on "
                      f"{seen['screen'][0]} x {seen['screen'][1]})")
    return seen["client"]


def base_36_to_decimal(program):
    """From the number field: base 36, direction "da Base n a Base 10", and
    back to the number field, by keys as a user goes."""
    program.wait_focus("text", "the number field", description="Numero da convertire")
    keys("shift+Tab")                          # -> ComboBox1
    program.wait_focus("combo box", "the base list")
    keys("ctrl+a")
    type_text("36")
    keys("shift+Tab", "Left")                  # -> BitBtn2, -> RadioButton2 (checked)
    wait_for("\"da Base n a Base 10\" checked",
             lambda: program.find("radio button", name="da Base n a Base 10", checked=True))
    keys("Tab", "Tab", "Tab")                  # BitBtn2, ComboBox1, Edit1
    program.wait_focus("text", "the number field", description="Numero da convertire")


def convert_and_read(program):
    step("the focus starts in the number field")
    program.wait_focus("text", "the number field", description="Numero da convertire")

    step('type "255", pick base 16 from the list with the keyboard, Enter')
    type_text("255")
    keys("shift+Tab")                          # Edit1 -> ComboBox1, backwards around the tab order
    program.wait_focus("combo box", "the base list")
    keys("alt+Down")                           # open the list
    keys(*["Down"] * 5)                        # 11 -> 16
    keys("Return")                             # pick it; the list closes
    keys("Return")                             # Esegui, the default button
    program.wait_result("FF")
    program.wait_announced("status bar", "FF", "")

    step("switch the direction with the arrow keys: base n to base 10")
    keys("shift+Tab")                          # ComboBox1 -> BitBtn2
    program.wait_focus("push button", "Refresh")
    keys("Left")                               # -> RadioButton2, which becomes checked
    wait_for("\"da Base n a Base 10\" checked",
             lambda: program.find("radio button", name="da Base n a Base 10", checked=True))
    check(program.find("combo box", description="Base dalla quale convertire") is not None,
          "the base list's description did not follow the direction")
    program.wait_announced("combo box", "Inserisci la base", "Base dalla quale convertire")
    keys("Return")                             # Esegui from a radio button
    program.wait_result("597")                 # 255 in base 16

    step("Refresh (Alt+R) clears everything and goes back to base 10 to base n")
    keys("alt+r")
    program.wait_result("")
    program.wait_focus("text", "the number field", description="Numero da convertire")
    wait_for("\"da Base 10 a Base n\" checked",
             lambda: program.find("radio button", name="da Base 10 a Base n", checked=True))

    step("a message is read out as an alert, and the focus comes back after it")
    keys("Return")                             # Esegui with an empty number field
    program.hear_alert("Error", "Hai dimenticato di inserire il numero")
    keys("Return")                             # OK
    program.wait_no_alert()
    program.wait_focus("text", "the number field after the message", description="Numero da convertire")


def close_with_enter(program):
    step("Close (Alt+C) asks; Enter answers Yes; the program ends with 0")
    keys("alt+c")
    program.hear_alert("Confirm", "Vuoi veramente uscire?")
    keys("Return")
    status = program.wait_exit()
    check(status == 0, f"the program ended with status {status}")


def check_texts_whole(program, window):
    """No control's text is cut off by its control, read on the screen."""
    step("every control's text is whole on the screen")
    program.wait_focus("text", "the number field", description="Numero da convertire")
    type_text("255")
    keys("Return")
    program.wait_result("212")
    found = text_ink.text_boxes(program, geometry(window))
    check(len(found) >= 11, f"only {len(found)} controls with a text were found: {found}")
    for what, area, box, edges in found:
        check(box is not None, f"{what} shows no text at all")
        cut = text_ink.cut_edges(area, box, edges)
        check(not cut, f"the text of {what} is cut at the {', '.join(cut)} edge: its ink {box} "
                       f"reaches the edge of {area}")
    keys("alt+r")                              # Refresh: back as it started
    program.wait_result("")


def window_manager_checks(program, window):
    place = geometry(window)[:2]

    step("the about box, then the focus back in the main window")
    keys("Menu")                               # the pop-up menu at the focused control
    keys("a")                                  # &About...
    about = wait_for("the about box", lambda: program.window("About"))
    program.wait_focus("push button", "the about box's OK", name="OK")
    for label in ("Product Name: Cambiabasi", "Version 1.0   maggio 1997"):
        check(program.find("label", name=label) is not None, f"the about box does not read {label!r}")
    keys("Return")
    wait_for("the about box to hide", lambda: program.window("About") is None)
    program.wait_focus("text", "the number field after the about box", description="Numero da convertire")
    del about

    step("minimise, and back")
    keys("super+Down")
    wait_for("the window minimised", lambda: "_NET_WM_STATE_HIDDEN" in net_wm_state(window))
    run("xdotool", "windowactivate", "--sync", window)
    wait_for("the window restored", lambda: "_NET_WM_STATE_HIDDEN" not in net_wm_state(window))
    program.wait_focus("text", "the number field after restoring", description="Numero da convertire")

    # X11 has no "maximisable but not resizable": a window manager that sees
    # a fixed size (minimum = maximum) offers neither. The window must never
    # be resizable by dragging; maximise is checked where it is offered.
    allowed = xprop(window, "_NET_WM_ALLOWED_ACTIONS")
    check("_NET_WM_ACTION_RESIZE" not in allowed, "the window manager lets the user resize the window")
    check("_NET_WM_ACTION_MINIMIZE" in allowed, "the window manager offers no minimise")
    if "_NET_WM_ACTION_MAXIMIZE_HORZ" not in allowed:
        step("maximise: not offered by the window manager for this fixed-size window")
        return

    step("maximise: the controls keep their places; restore: the window goes back")
    edit = program.find("text", description="Numero da convertire")
    before = edit.acc.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    keys("super+Up")
    state = wait_for("the window maximised",
                     lambda: (lambda s: s if "MAXIMIZED_HORZ" in s and "MAXIMIZED_VERT" in s else None)(
                         net_wm_state(window)))
    del state
    edit = program.find("text", description="Numero da convertire")
    after = edit.acc.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    check((after.x, after.y, after.width, after.height) == (before.x, before.y, before.width, before.height),
          f"the number field moved from {before} to {after} when maximised")
    keys("super+Up")
    wait_for("the window restored from maximised", lambda: "MAXIMIZED" not in net_wm_state(window))
    wait_for("the window back in its place", lambda: geometry(window)[:2] == place)


def report_failure(failure, program):
    """Says on stderr what failed, and what a screen reader sees of the
    program if it still runs."""
    print(f"FAILED: {failure}", file=sys.stderr, flush=True)
    if program and program.process.poll() is None:
        print("what a screen reader sees:", *program.nodes(), sep="\n  ", file=sys.stderr)


def run_with_program(path, openbox_config, scenario, what):
    """Starts a window manager (when given its configuration) and the program,
    runs scenario(program), and ends both. Returns the exit status: 0 when the
    scenario passed, 1 at its first failed check, with what a screen reader
    saw of the program then."""
    # Start the accessibility bus before the program, so that it registers.
    pyatspi.Registry.getDesktop(0)
    wm = start_window_manager(openbox_config) if openbox_config else None
    program = None
    try:
        program = Program(path)
        scenario(program)
        print(f"{what}: passed", flush=True)
        return 0
    except Failure as failure:
        report_failure(failure, program)
        return 1
    finally:
        if program and program.process.poll() is None:
            program.process.kill()
            program.process.wait()
        if wm:
            wm.terminate()
            wm.wait()


def script_arguments():
    """The arguments tests/e2e/run gives a script of this folder other than
    drive.py itself."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--desktop-entry")
    parser.add_argument("--mode")
    parser.add_argument("--openbox-config", required=True)
    return parser.parse_args()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--desktop-entry", required=True)
    parser.add_argument("--mode", choices=("bare", "openbox", "centring", "scaled"), required=True)
    parser.add_argument("--openbox-config")
    args = parser.parse_args()

    def scenario(program):
        window = x_window("Cambiabasi")
        check_desktop_entry(window, args.desktop_entry)
        if args.mode == "centring":
            step("centred with its frame, by the outer size")
            check_centred(window)
        elif args.mode != "bare":
            if args.mode == "scaled":
                check_texts_whole(program, window)
            window_manager_checks(program, window)
        convert_and_read(program)
        close_with_enter(program)

    return run_with_program(args.program, args.openbox_config if args.mode != "bare" else None, scenario,
                            "end-to-end")


if __name__ == "__main__":
    sys.exit(main())
