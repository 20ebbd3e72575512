#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window started under a sweep of address-space caps (prlimit --as),
from below what the dynamic loader needs to well above what the start-up
needs, on the X server and with the accessibility bus, whose thread is the
first of Qt's to go without memory. At every cap the program either starts
(its window on the accessibility bus, then SIGTERM ends it with 0) or ends
at once with a line on standard error and a status its manual lists: 2 for
too little memory, or the loader's own 127 before any code of the program
runs. It never hangs and never aborts.

Run by tests/e2e/run like drive.py; no window manager.
"""

import os
import signal
import subprocess
import sys
import time

import pyatspi

import drive
from drive import check, step

MIB = 1 << 20
CAPS_MIB = (60, 90, 100, 110, 115, 120, 140, 200)


def on_bus(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return True
    return False


def start_under(program, cap):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    process = subprocess.Popen(["prlimit", f"--as={cap}", program], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        end = time.monotonic() + drive.WAIT
        while time.monotonic() < end:
            if process.poll() is not None:
                errors = process.stderr.read().decode(errors="replace")
                return "ended", process.returncode, errors
            if on_bus(process.pid):
                process.send_signal(signal.SIGTERM)
                try:
                    status = process.wait(timeout=drive.WAIT)
                except subprocess.TimeoutExpired:
                    return "hung on SIGTERM", None, ""
                return "started", status, process.stderr.read().decode(errors="replace")
            time.sleep(0.1)
        return "neither started nor ended", None, ""
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def scenario(program):
    outcomes = set()
    for mib in CAPS_MIB:
        step(f"under a cap of {mib} MiB")
        outcome, status, errors = start_under(program, mib * MIB)
        outcomes.add(outcome)
        if outcome == "started":
            check(status == 0, f"at {mib} MiB SIGTERM ended the program with {status}: {errors}")
        elif outcome == "ended":
            if status == 127:
                check("error while loading shared libraries" in errors,
                      f"at {mib} MiB status 127 without the loader's message: {errors}")
            else:
                check(status == 2 and "cambiabasi: cannot start: Cannot allocate memory" in errors,
                      f"at {mib} MiB the program ended with {status}: {errors}")
        else:
            raise drive.Failure(f"at {mib} MiB the program {outcome}")
    check(outcomes == {"started", "ended"}, f"the sweep did not reach both ends: {outcomes}")


def main():
    args = drive.script_arguments()
    pyatspi.Registry.getDesktop(0)   # the accessibility bus up before the program
    try:
        scenario(args.program)
        print("start-up under memory caps end-to-end: passed", flush=True)
        return 0
    except drive.Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        return 1


if __name__ == "__main__":
    sys.exit(main())
