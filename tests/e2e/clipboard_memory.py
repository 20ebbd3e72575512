#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Another program reads our clipboard while we have no memory left to hand
it over: it gets nothing, and the program goes on (Qt would encode the text
inside its handling of the X server's events, where a failed allocation
aborts); with room again it gets the text whole.

A million digits are pasted into the number field and copied back from it,
then the program's address space is capped below what it holds (prlimit on
the running process). The program runs without the accessibility bridge,
whose traffic would leave room in the heap, and with every block from 64 KiB
up taken from the kernel and given back when freed, so that the cap leaves no
room anywhere. Run by tests/e2e/run like drive.py; no window manager.
"""

import os
import subprocess
import sys

import drive
from drive import check, keys, step, wait_for


def selection():
    """The clipboard's text, or None when its owner never answers."""
    try:
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                              capture_output=True, text=True, timeout=15).stdout
    except subprocess.TimeoutExpired:
        return None


def address_space(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    raise drive.Failure("no VmSize")


def scenario(process):
    step("a million digits pasted into the number field, a 1 typed after them, all copied")
    drive.x_window("Cambiabasi")
    digits = "7" * 1_000_000
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=digits, text=True, timeout=30, check=True)
    keys("ctrl+v", "1", "ctrl+a", "ctrl+c")
    wait_for("the field's text on the clipboard", lambda: selection() == digits + "1", timeout=60)

    step("with no room left, a reader of the clipboard gets nothing and the program goes on")
    # Below what the program holds: what the last transfer gives back must
    # not make room either.
    drive.run("prlimit", f"--pid={process.pid}", f"--as={address_space(process.pid) - 16 * 1024 * 1024}:")
    check(selection() == "", "the clipboard was handed over beyond the program's memory")
    check(process.poll() is None, f"the program ended with status {process.poll()}")

    step("with room again, the clipboard is handed over whole")
    drive.run("prlimit", f"--pid={process.pid}", "--as=unlimited:")
    check(selection() == digits + "1", "the clipboard changed")

    step("SIGTERM ends it with 0")
    process.terminate()
    status = process.wait(timeout=drive.WAIT)
    check(status == 0, f"the program ended with status {status}")


def main():
    args = drive.script_arguments()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", GLIBC_TUNABLES="glibc.malloc.mmap_threshold=65536")
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    env.pop("QT_ACCESSIBILITY", None)
    process = subprocess.Popen([args.program], env=env)
    try:
        scenario(process)
        print("clipboard beyond memory end-to-end: passed", flush=True)
        return 0
    except drive.Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        return 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


if __name__ == "__main__":
    sys.exit(main())
