#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Centring at the first showing on a denser screen, from outside.

Under openbox, for each way a desktop tells Qt its scale (QT_SCALE_FACTOR,
the Xft.dpi resource, QT_FONT_DPI), whole and fractional: the main window,
the about box and the message dialog each settle with their outer frame
centred on the screen to the device pixel, as at 96 dpi. The X server counts
in device pixels, and so does this check (xwininfo, _NET_FRAME_EXTENTS).

Run by tests/e2e/run (mode centring, script centring.py); uses drive.py's
functions. Every wait is bounded; the first failed check ends the run with
status 1.
"""

import argparse
import os
import sys

# Importing drive.py must leave no compiled copy in the source tree.
sys.dont_write_bytecode = True
from drive import check, check_centred, keys, run, run_with_program, step, wait_for, x_window  # noqa: E402

# What tells the scale, and the scale it is: an environment variable for the
# program, or the X resource Xft.dpi on the server.
SCALES = (
    ("QT_SCALE_FACTOR=1.5", {"QT_SCALE_FACTOR": "1.5"}, None),
    ("QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR": "2"}, None),
    ("Xft.dpi 144 (150 %)", {}, 144),
    ("Xft.dpi 192 (200 %)", {}, 192),
    ("QT_FONT_DPI=168 (175 %)", {"QT_FONT_DPI": "168"}, None),
)


def set_xft_dpi(dpi):
    if dpi is None:
        run("xprop", "-root", "-remove", "RESOURCE_MANAGER")
    else:
        run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--desktop-entry")
    parser.add_argument("--mode")
    parser.add_argument("--openbox-config", required=True)
    args = parser.parse_args()

    def scenario(program):
        step("the main window")
        check_centred(x_window("Cambiabasi"))

        step("the about box")
        keys("Menu")                           # the pop-up menu at the focused control
        keys("a")                              # &About...
        wait_for("the about box", lambda: program.window("About"))
        check_centred(x_window("About"))
        keys("Return")
        wait_for("the about box to hide", lambda: program.window("About") is None)

        step("the message dialog")
        keys("alt+c")
        program.hear_alert("Confirm", "Vuoi veramente uscire?")
        check_centred(x_window("Confirm"))
        keys("Return")
        status = program.wait_exit()
        check(status == 0, f"the program ended with status {status}")

    status = 0
    plain = dict(os.environ)
    for what, environment, dpi in SCALES:
        step(f"at {what}")
        os.environ.clear()
        os.environ.update(plain, **environment)
        set_xft_dpi(dpi)
        status |= run_with_program(args.program, args.openbox_config, scenario, f"centring at {what}")
        set_xft_dpi(None)
        # The next openbox is known to be up by this property, which the one
        # just ended may have left behind.
        run("xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK")
    return status


if __name__ == "__main__":
    sys.exit(main())
