#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The form font's text at 200 % is twice as tall as at 100 %, within one
device pixel, read on the screen's pixels.

The program runs twice under one openbox, at QT_SCALE_FACTOR 1 and 2; each time
the ink of the texts in the form font (the radio buttons' captions, the
number field's "255", the base list's "11") is measured as drive.py's
scaled mode measures it (text_ink.py), and every text's height at 200 % is
compared with twice its own height at 100 %. Takes drive.py's arguments.
"""

import os
import sys

import drive
import text_ink

# The texts in the form font, by the start of their description.
FORM_FONT_TEXTS = ("radio button", "text", "combo box")


def heights(path, scale):
    os.environ["QT_SCALE_FACTOR"] = scale
    found = {}

    def scenario(program):
        window = drive.x_window("Cambiabasi")
        program.wait_focus("text", "the number field", description="Numero da convertire")
        drive.type_text("255")
        drive.keys("Tab")                      # no caret in a field to measure with the text
        for what, _area, box, _edges in text_ink.text_boxes(program, drive.geometry(window)):
            if what.startswith(FORM_FONT_TEXTS):
                drive.check(box is not None, f"{what} shows no text at {scale}")
                found[what] = box[3] - box[1] + 1

    status = drive.run_with_program(path, None, scenario, f"the texts at scale {scale}")
    return status, found


def main():
    args = drive.script_arguments()

    # One window manager for both runs.
    drive.pyatspi.Registry.getDesktop(0)
    wm = drive.start_window_manager(args.openbox_config)
    try:
        status, at100 = heights(args.program, "1")
        if status:
            return status
        status, at200 = heights(args.program, "2")
        if status:
            return status
    finally:
        wm.terminate()
        wm.wait()
    failed = False
    for what, height in sorted(at100.items()):
        doubled = at200.get(what)
        ok = doubled is not None and abs(doubled - 2 * height) <= 1
        print(f"{what}: {height} px at 100 %, {doubled} px at 200 % (want {2 * height} +- 1)"
              + ("" if ok else "  FAILED"), flush=True)
        failed = failed or not ok
    if len(at100) < 4:
        print(f"FAILED: only {len(at100)} texts in the form font were found", file=sys.stderr)
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
