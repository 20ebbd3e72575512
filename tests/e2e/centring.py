#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Centring at the first showing on a denser screen, from outside.

Under openbox, for each way a desktop tells Qt its scale (QT_SCALE_FACTOR,
the Xft.dpi resource, QT_FONT_DPI), whole and fractional: the main window,
the about box and the message dialog each settle with their outer frame
centred on the screen to the device pixel, as at 96 dpi; with no window
manager, the main window itself. The X server counts
in device pixels, and so does this check (xwininfo, _NET_FRAME_EXTENTS).

Run by tests/e2e/run (mode centring, script centring.py); uses drive.py's
functions. Every wait is bounded; the first failed check ends the run with
status 1.
"""

import os
import sys

# Importing drive.py must leave no compiled copy in the source tree.
sys.dont_write_bytecode = True
from drive import (check, check_centred, geometry, keys, run, run_with_program, screen_size,  # noqa: E402
                   script_arguments, step, wait_for, x_window)

# What tells the scale, and the scale it is: an environment variable for the
# program, or the X resource Xft.dpi on the server.
SCALES = (
    ("QT_SCALE_FACTOR=1.5", {"QT_SCALE_FACTOR": "1.5"}, None),
    ("QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR": "2"}, None),
    ("Xft.dpi 144 (150 %)", {}, 144),
    ("Xft.dpi 192 (200 %)", {}, 192),
    ("QT_FONT_DPI=168 (175 %)", {"QT_FONT_DPI": "168"}, None),
)

# Without a window manager, scales at which a device-independent position
# cannot name the centred device pixel.
BARE_SCALES = tuple(("QT_SCALE_FACTOR=" + f, {"QT_SCALE_FACTOR": f}) for f in ("1.25", "1.5", "1.75", "2"))


def set_xft_dpi(dpi):
    if dpi is None:
        run("xprop", "-root", "-remove", "RESOURCE_MANAGER")
    else:
        run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}\n")


def check_centred_bare(window):
    """Without a window manager there is no frame: the window itself is
    centred, where it was put before it was first mapped."""
    x, y, width, height = geometry(window)
    screen_w, screen_h = screen_size()
    want = (max(0, (screen_w - width) // 2), max(0, (screen_h - height) // 2))
    check((x, y) == want, f"the window is at {(x, y)}, not centred at {want} "
          f"(size {width} x {height} on {screen_w} x {screen_h})")


def main():
    args = script_arguments()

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

    def bare(program):
        step("the main window, with no window manager")
        check_centred_bare(x_window("Cambiabasi"))
        program.process.terminate()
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
    for what, environment in BARE_SCALES:
        step(f"at {what}, with no window manager")
        os.environ.clear()
        os.environ.update(plain, **environment)
        status |= run_with_program(args.program, None, bare, f"centring at {what} with no window manager")
    return status


if __name__ == "__main__":
    sys.exit(main())
