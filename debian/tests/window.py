#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the installed cambiabasi, converts 255 to base 16 through its keys
alone, reads "FF" back through AT-SPI (as a screen reader would), then ends
it with SIGTERM and expects exit status 0. Every wait is bounded."""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

WAIT = 30.0


def wait_for(what, probe):
    end = time.monotonic() + WAIT
    while True:
        try:
            value = probe()
        except Exception:  # an object gone in the middle of a walk
            value = None
        if value:
            return value
        if time.monotonic() > end:
            sys.exit(f"FAIL: timed out waiting for {what}")
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        time.sleep(0.1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True, timeout=30)
    time.sleep(0.2)


def nodes(app):
    app.clear_cache()
    found = []

    def walk(acc, depth):
        if acc is None or depth > 12:
            return
        found.append(acc)
        for child in acc:
            walk(child, depth + 1)

    for window in app:
        walk(window, 0)
    return found


def focused(app, role):
    return any(n.getRoleName() == role and n.getState().contains(pyatspi.STATE_FOCUSED)
               for n in nodes(app))


def main():
    pyatspi.Registry.getDesktop(0)  # the accessibility bus, before the program
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen(["cambiabasi"], env=env)
    try:
        def find_app():
            if program.poll() is not None:
                sys.exit(f"FAIL: cambiabasi ended early with status {program.returncode}")
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == program.pid and app.childCount > 0:
                    return app
            return None
        app = wait_for("the window on the accessibility bus", find_app)
        wait_for("the focus in the number field", lambda: focused(app, "text"))
        print("the window is up, the focus in the number field")

        subprocess.run(["xdotool", "type", "--delay", "80", "255"], check=True, timeout=30)
        keys("shift+Tab")                  # the number field -> the base list
        wait_for("the focus in the base list", lambda: focused(app, "combo box"))
        keys("alt+Down")                   # open the list
        keys(*["Down"] * 5)                # 11 -> 16
        keys("Return")                     # pick 16
        keys("Return")                     # Esegui, the default button
        wait_for('the result "FF"', lambda: any(
            n.getRoleName() == "status bar" and n.name == "FF" for n in nodes(app)))
        print('255 in base 16 reads "FF"')

        program.send_signal(signal.SIGTERM)
        status = program.wait(WAIT)
        if status != 0:
            sys.exit(f"FAIL: after SIGTERM the exit status is {status}, not 0")
        print("SIGTERM: exit status 0")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


if __name__ == "__main__":
    main()
