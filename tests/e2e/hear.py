#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Works the Cambiabasi window as a blind user does, with Orca running, and
checks what Orca says.

Orca writes a "SPEECH OUTPUT: '...'" line to its debug file for everything it
would say, so no sound device is needed. Run by tests/e2e/run (mode orca)
inside a private X server and a private D-Bus session; this starts a window
manager (openbox: without one, no window is made active again once the about
box hides), the accessibility bus, Orca and the program, in that order, and
ends them all.

Orca opens its debug file as an ordinary buffered file, so a line could wait
in the buffer until Orca has more to write. Its debug file is therefore a
terminal (a pseudo-terminal in raw mode), which Python writes a line at a
time; a thread here reads it as it comes and keeps a copy in a plain file.

Exit status: 0 passed, 1 failed, 77 skipped (only when Orca cannot start
here, with the reason). With CAMBIABASI_KEEP_ORCA_LOG set, Orca's whole debug
log is kept and its place printed.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

sys.dont_write_bytecode = True   # no __pycache__ in the source tree for drive.py
import drive  # noqa: E402
from drive import Failure, check, keys, step, type_text  # noqa: E402

ORCA_START = 90.0   # seconds for Orca to come up on a loaded machine
HEAR = 30.0         # seconds for Orca to say what follows a key

# "SPEECH OUTPUT: 'text'", then a voice's name or settings: {...}, [...] or None.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\{|\[|None)", re.S)


class Skip(Exception):
    pass


def start(args, **kwargs):
    """A process in a group of its own, so that ending it ends what it started."""
    return subprocess.Popen(args, start_new_session=True, **kwargs)


def end(process, grace=5.0):
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(grace)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait(grace)


class Orca:
    def __init__(self, home):
        self.copy = open(os.path.join(home, "orca.log"), "wb")
        self.text = b""
        self.lock = threading.Lock()
        master, self.terminal = os.openpty()
        tty.setraw(self.terminal)
        self.reader = threading.Thread(target=self._read, args=(master,), daemon=True)
        self.reader.start()
        env = dict(os.environ, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        self.output = open(os.path.join(home, "orca.out"), "w")
        self.process = start(["orca", "--replace", f"--debug-file={os.ttyname(self.terminal)}"],
                             env=env, stdout=self.output, stderr=subprocess.STDOUT)
        self.mark = 0

    def _read(self, master):
        while True:
            try:
                data = os.read(master, 65536)
            except OSError:        # the terminal is closed
                data = b""
            if not data:
                break
            with self.lock:
                self.text += data
            self.copy.write(data)
        os.close(master)

    def close(self):
        os.close(self.terminal)
        self.reader.join(5)
        self.copy.close()
        self.output.close()

    def said(self):
        """Everything Orca has said so far, one entry per utterance."""
        with self.lock:
            text = self.text.decode("utf-8", errors="replace")
        return SPEECH.findall(text)

    def since_mark(self):
        return self.said()[self.mark:]

    def set_mark(self):
        """What is said from now on is what the next checks look at."""
        self.mark = len(self.said())

    def wait_said(self, what, matches, timeout=HEAR):
        """Waits until Orca has said, since the mark, an utterance for which
        matches() is true; returns it."""
        end_at = time.monotonic() + timeout
        while True:
            for utterance in self.since_mark():
                if matches(utterance):
                    return utterance
            if self.process.poll() is not None:
                raise Failure(f"Orca ended with status {self.process.returncode} before saying {what}")
            if time.monotonic() > end_at:
                raise Failure(f"Orca did not say {what}; it said {self.since_mark()}")
            time.sleep(0.1)
            drive.pump_events()

    def settle(self, seconds=3.0):
        """Lets Orca say whatever else it would."""
        time.sleep(seconds)


def utterance(text):
    """Orca ends some utterances with a full stop of its own."""
    return lambda said: said.rstrip(".") == text


def base_said(value):
    """The base list's value, as Orca says it: alone after the list's name
    (Orca 43), or at the end of the list's own utterance (Orca 48: "Inserisci
    la base: editable combo box 16.")."""
    def said(s):
        s = s.rstrip(".")
        return s == value or (s.startswith("Inserisci la base") and s.endswith(" " + value))
    return said


def start_accessibility_bus():
    launcher = start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def bus_up():
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                               "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                              capture_output=True, timeout=10).returncode == 0
    drive.wait_for("the accessibility bus", bus_up, timeout=30)
    return launcher


def start_orca(home):
    orca = Orca(home)
    end_at = time.monotonic() + ORCA_START
    while not any(u.startswith("Screen reader on") for u in orca.said()):
        if orca.process.poll() is not None or time.monotonic() > end_at:
            orca.output.flush()
            with open(orca.output.name, encoding="utf-8", errors="replace") as f:
                tail = f.read()[-2000:]
            with orca.lock:
                tail += orca.text.decode("utf-8", errors="replace")[-2000:]
            reason = (f"ended with status {orca.process.returncode}" if orca.process.poll() is not None
                      else f"said nothing within {ORCA_START:.0f} s")
            raise Skip(f"Orca could not start here: it {reason}. Its output:\n{tail}")
        time.sleep(0.2)
    return orca


def scenario(program, orca):
    step("Orca reads the window and the number field at the start")
    orca.wait_said("the number field", lambda s: s.startswith("Inserisci il numero"))
    program.wait_focus("text", "the number field", description="Numero da convertire")

    step('"255", base 16 picked from the list, Enter: Orca says "Risultato: FF", once')
    type_text("255")
    keys("shift+Tab")                          # Edit1 -> ComboBox1
    program.wait_focus("combo box", "the base list")
    keys("alt+Down")
    keys(*["Down"] * 5)                        # 11 -> 16
    keys("Return")                             # pick it
    orca.set_mark()
    keys("Return")                             # Esegui
    program.wait_result("FF")
    orca.wait_said('"Risultato: FF"', utterance("Risultato: FF"))
    orca.settle()
    heard = [u for u in orca.since_mark() if "FF" in u]
    check(heard == ["Risultato: FF."] or heard == ["Risultato: FF"],
          f"the result was said as {heard}, not once as \"Risultato: FF\"")
    program.wait_focus("combo box", "the base list still, after the result")

    step('a wrong number: Orca says "Hai sbagliato ad inserire il numero"')
    keys("Tab")                                # ComboBox1 -> Edit1, its text selected
    program.wait_focus("text", "the number field", description="Numero da convertire")
    type_text("G")
    orca.set_mark()
    keys("Return")
    orca.wait_said("the message", utterance("Hai sbagliato ad inserire il numero"))
    keys("Return")                             # OK
    program.wait_no_alert()
    program.wait_result("")
    program.wait_focus("text", "the number field after the message", description="Numero da convertire")
    orca.settle()
    check(not any("Risultato" in u for u in orca.since_mark()),
          f"an empty result was said: {orca.since_mark()}")

    step('Refresh, then "16" typed as the base: Orca reads the base list as "16", not "11"')
    keys("alt+r")
    program.wait_result("")
    keys("shift+Tab")                          # Edit1 -> ComboBox1, reading "11"
    program.wait_focus("combo box", "the base list")
    keys("ctrl+a")
    type_text("16")
    keys("Tab")                                # away, and back
    program.wait_focus("text", "the number field", description="Numero da convertire")
    orca.set_mark()
    keys("shift+Tab")
    program.wait_focus("combo box", "the base list")
    orca.wait_said("the base list", lambda s: s.startswith("Inserisci la base"))
    orca.wait_said('the base "16"', base_said("16"))
    check(not any(base_said("11")(u) for u in orca.since_mark()),
          f"Orca still reads the base as 11: {orca.since_mark()}")
    keys("Tab")
    type_text("255")
    orca.set_mark()
    keys("Return")
    orca.wait_said('"Risultato: FF" with the typed base', utterance("Risultato: FF"))

    step("the about box: Orca reads it as a dialog, with the product name")
    orca.set_mark()
    keys("Menu")
    keys("a")                                  # &About...
    said = orca.wait_said("the about box", lambda s: "Product Name: Cambiabasi" in s)
    check("dialog" in said, f"the about box was not read as a dialog: {said!r}")
    keys("Return")                             # OK
    program.wait_focus("text", "the number field after the about box", description="Numero da convertire")

    step("Close (Alt+C), Enter: the program ends with 0")
    keys("alt+c")
    program.hear_alert("Confirm", "Vuoi veramente uscire?")
    keys("Return")
    status = program.wait_exit()
    check(status == 0, f"the program ended with status {status}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--openbox-config", required=True)
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="cambiabasi-orca-")
    wm = launcher = orca = program = None
    try:
        wm = drive.start_window_manager(args.openbox_config)
        launcher = start_accessibility_bus()
        orca = start_orca(home)
        program = drive.Program(args.program)
        scenario(program, orca)
        print("end-to-end with Orca: passed", flush=True)
        return 0
    except Skip as skip:
        print(f"SKIP: {skip}", file=sys.stderr, flush=True)
        return 77
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr, flush=True)
        if program and program.process.poll() is None:
            print("what a screen reader sees:", *program.nodes(), sep="\n  ", file=sys.stderr)
        if orca:
            print("what Orca said:", *orca.said(), sep="\n  ", file=sys.stderr)
        return 1
    finally:
        if program and program.process.poll() is None:
            program.process.kill()
            program.process.wait()
        if orca:
            end(orca.process)
            orca.close()
        end(launcher)
        if wm:
            wm.terminate()
            wm.wait()
        if os.environ.get("CAMBIABASI_KEEP_ORCA_LOG"):
            print(f"Orca's whole debug log: {os.path.join(home, 'orca.log')}", file=sys.stderr)
        else:
            subprocess.run(["rm", "-rf", home], check=False)


if __name__ == "__main__":
    sys.exit(main())
