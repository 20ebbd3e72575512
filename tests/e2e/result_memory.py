#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Esegui on a number of ten million base-36 digits under a sweep of
address-space caps (prlimit --as), 1295 shown before it: around the caps
where the conversion itself fits but what follows it does not (the label
taking the result, its announcement), and above. At every cap either the
result comes, or the conversion's own message ("Memoria insufficiente per
convertire il numero") does, after which the number is still in its field
and 1295 in the label, by its accessible name too. Nothing reads the long
result's name: a reader asking for fifteen million characters is a memory
use of its own.

Run by tests/e2e/run like drive.py; no window manager.
"""

import os
import subprocess
import sys
import time

import pyatspi

import drive
from drive import check, keys, step, wait_for

MIB = 1 << 20
CAPS_MIB = (340, 360, 400)
LENGTH = 10_000_000
MESSAGE = "Memoria insufficiente per convertire il numero"


def status_bar(program):
    for node in program.nodes():
        if node.role == "status bar":
            return node
    return None


def busy(node):
    return node.acc.getState().contains(pyatspi.STATE_BUSY)


def esegui_under(path, mib):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    # drive.Program's helpers, over the program started under prlimit.
    program = drive.Program.__new__(drive.Program)
    program.process = subprocess.Popen(["prlimit", f"--as={mib * MIB}", path], env=env)
    program.announced = []
    try:
        program.app = wait_for("the program on the accessibility bus", program._find_app)
        program.app.set_cache_mask(drive.Atspi.Cache.NONE)
        drive.x_window("Cambiabasi")
        drive.base_36_to_decimal(program)
        drive.type_text("ZZ")
        keys("Return")
        program.wait_result("1295")
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="Z" * LENGTH, text=True,
                       timeout=60, check=True)
        keys("ctrl+a", "ctrl+v")
        field = program.find("text", description="Numero da convertire")
        wait_for("the number pasted", lambda: field.acc.queryText().characterCount == LENGTH, timeout=60)
        keys("Return")
        wait_for("the conversion under way", lambda: busy(field), timeout=30)
        wait_for("the conversion's end", lambda: program.alert() is not None or not busy(field), timeout=120)
        # A message comes once the conversion is over, and the field is no
        # longer busy by then.
        time.sleep(1)
        alert = program.alert()
        if alert is None:
            check(program.process.poll() is None, f"at {mib} MiB the program ended with {program.process.poll()}")
            return "result"
        check(alert.description == MESSAGE, f"at {mib} MiB the message reads {alert.description!r}")
        keys("Return")
        program.wait_no_alert()
        check(field.acc.queryText().characterCount == LENGTH, f"at {mib} MiB the number left its field")
        name = status_bar(program).name
        check(name == "1295", f"at {mib} MiB the label's name reads {name[:20]!r}, not 1295")
        return "message"
    finally:
        if program.process.poll() is None:
            program.process.kill()
        program.process.wait()


def main():
    args = drive.script_arguments()
    pyatspi.Registry.getDesktop(0)   # the accessibility bus up before the program
    try:
        outcomes = set()
        for mib in CAPS_MIB:
            step(f"Esegui on {LENGTH} digits under a cap of {mib} MiB")
            outcomes.add(esegui_under(args.program, mib))
        check(outcomes == {"result", "message"}, f"the sweep did not reach both outcomes: {outcomes}")
        print("a long result under memory caps end-to-end: passed", flush=True)
        return 0
    except drive.Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        return 1


if __name__ == "__main__":
    sys.exit(main())
