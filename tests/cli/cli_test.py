# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""cambiabasi-cli through the real binary: argument and standard-input forms,
message lines, exit statuses, usage errors, --help and --version.

Usage: cli_test.py PATH-TO-CAMBIABASI-CLI [unittest options]
The expected version comes from the environment variable CAMBIABASI_VERSION.
A tool built for another system runs through the program the environment
variable CAMBIABASI_CLI_RUNNER names (Wine's for the Windows build).
"""

import os
import pty
import re
import resource
import select
import signal
import subprocess
import sys
import time
import unittest

import cambiabasi_model as model

CLI = None  # set from the command line
RUNNER = [os.environ["CAMBIABASI_CLI_RUNNER"]] if os.environ.get("CAMBIABASI_CLI_RUNNER") else []


def command(*args):
    return RUNNER + [CLI] + list(args)

D2B = model.DECIMAL_TO_BASE
B2D = model.BASE_TO_DECIMAL


def run(args, stdin=b"", stdout=subprocess.PIPE):
    result = subprocess.run(command(*args), input=stdin, stdout=stdout,
                            stderr=subprocess.PIPE, timeout=60)
    return result.stdout, result.stderr, result.returncode


def sanitized():
    """True when the tool is built with AddressSanitizer, whose allocator cannot
    run under an address-space cap."""
    with open(CLI, "rb") as binary:
        return b"__asan_init" in binary.read()


def mapped_at_start():
    """The address space the tool maps once started, waiting for its first
    read of standard input."""
    process = subprocess.Popen(command("-b16"), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            # /proc/PID/syscall: the call it waits in and its arguments; read is
            # 0 on x86-64, and its first argument the descriptor.
            with open("/proc/%d/syscall" % process.pid) as syscall:
                if syscall.read().startswith("0 0x0 "):
                    break
            time.sleep(0.01)
        else:
            raise AssertionError("the tool never waited for input")
        with open("/proc/%d/status" % process.pid) as status:
            for line in status:
                if line.startswith("VmSize:"):
                    return int(line.split()[1]) * 1024
    finally:
        process.stdin.close()
        process.wait(timeout=60)
    raise AssertionError("no VmSize")


def run_with_memory(test, args, stdin, room, only_capped=True):
    """The tool with room bytes of address space beyond what it maps at start.
    The sanitizer build's allocator cannot run under an address-space cap (and
    its operator new ends the process instead of throwing), and under a runner
    the cap would bind the runner (Wine) rather than the tool, so there the
    run goes uncapped, or the test is skipped when only_capped."""
    preexec = None
    if RUNNER:
        if only_capped:
            test.skipTest("no address-space cap for a program run by %s" % RUNNER[0])
    elif sanitized():
        if only_capped:
            test.skipTest("no address-space cap under AddressSanitizer")
    else:
        cap = mapped_at_start() + room

        def preexec():
            resource.setrlimit(resource.RLIMIT_AS, (cap, cap))
    result = subprocess.run(command(*args), input=stdin, capture_output=True,
                            preexec_fn=preexec, timeout=120)
    return result.stdout, result.stderr, result.returncode


def message(ordinal, kind, text):
    return b"cambiabasi-cli: %d: %s: %s\n" % (ordinal, kind, text)


# One number, one base text, one direction: the message it raises, if any, and
# the line it prints: the everyday conversions, each message, and the cases
# where the tool goes beyond 32-bit arithmetic (0 gives "0", negatives and
# values beyond 32 bits exact).
# Expected big values were worked out by hand from the powers of the base.
CONVERSIONS = [
    # name, number, base, mode, message (kind, text) or None, printed line
    ("empty number, empty base", b"", b"", D2B, (model.ERROR, model.NUMBER_MISSING), b""),
    ("empty number, base 16", b"", b"16", B2D, (model.ERROR, model.NUMBER_MISSING), b""),
    ("empty base", b"5", b"", D2B, (model.ERROR, model.BASE_MISSING), b""),
    ("base 10", b"5", b"10", D2B, (model.WARNING, model.BASE_OUT_OF_RANGE), b""),
    ("base 37", b"5", b"37", B2D, (model.WARNING, model.BASE_OUT_OF_RANGE), b""),
    ("base abc", b"5", b"abc", D2B, (model.WARNING, model.BASE_OUT_OF_RANGE), b""),
    ("base blank", b"5", b" ", D2B, (model.WARNING, model.BASE_OUT_OF_RANGE), b""),
    ("base with trailing blank", b"255", b"16 ", D2B, (model.WARNING, model.BASE_OUT_OF_RANGE), b""),
    ("base -16", b"255", b"-16", D2B, (model.WARNING, model.BASE_OUT_OF_RANGE), b""),
    ("base $10", b"255", b"$10", D2B, None, b"FF"),
    ("base $10 to decimal", b"ff", b"$10", B2D, None, b"255"),
    ("base with leading blank", b"255", b" 16", D2B, None, b"FF"),
    ("base +16 with leading zero", b"255", b"+016", D2B, None, b"FF"),
    ("blank number", b" ", b"16", D2B, (model.ERROR, model.NUMBER_INVALID), b""),
    ("blank number to decimal", b" ", b"16", B2D, (model.WARNING, model.DIGIT_NOT_IN_BASE), b"0"),
    ("255", b"255", b"16", D2B, None, b"FF"),
    ("$FF", b"$FF", b"16", D2B, None, b"FF"),
    ("blank and plus", b" +255", b"16", D2B, None, b"FF"),
    ("1000 in 20", b"1000", b"20", D2B, None, b"2A0"),
    ("10 in 11", b"10", b"11", D2B, None, b"A"),
    ("35 in 36", b"35", b"36", D2B, None, b"Z"),
    ("36 in 36", b"36", b"36", D2B, None, b"10"),
    ("max in 36", b"2147483647", b"36", D2B, None, b"ZIK0ZJ"),
    ("max in 11", b"2147483647", b"11", D2B, None, b"A02220281"),
    ("zero", b"0", b"16", D2B, None, b"0"),
    ("-255", b"-255", b"16", D2B, None, b"-FF"),
    ("$FFFFFFFF", b"$FFFFFFFF", b"16", D2B, None, b"-1"),
    ("min", b"-2147483648", b"16", D2B, None, b"-80000000"),
    ("trailing blank", b"255 ", b"16", D2B, (model.ERROR, model.NUMBER_INVALID), b""),
    ("12a", b"12a", b"16", D2B, (model.ERROR, model.NUMBER_INVALID), b""),
    ("max + 1", b"2147483648", b"16", D2B, (model.ERROR, model.NUMBER_INVALID), b""),
    ("FF", b"FF", b"16", B2D, None, b"255"),
    ("ff", b"ff", b"16", B2D, None, b"255"),
    ("zz", b"zz", b"36", B2D, None, b"1295"),
    ("ZIK0ZJ", b"ZIK0ZJ", b"36", B2D, None, b"2147483647"),
    ("A in 11", b"A", b"11", B2D, None, b"10"),
    ("leading zeros", b"000000000001", b"36", B2D, None, b"1"),
    ("B in 11", b"B", b"11", B2D, (model.WARNING, model.DIGIT_NOT_IN_BASE), b"0"),
    ("G1", b"G1", b"16", B2D, (model.WARNING, model.DIGIT_NOT_IN_BASE), b"1"),
    ("1G", b"1G", b"16", B2D, (model.WARNING, model.DIGIT_NOT_IN_BASE), b"0"),
    ("1.5", b"1.5", b"16", B2D, (model.WARNING, model.DIGIT_NOT_IN_BASE), b"5"),
    ("-10", b"-10", b"16", B2D, (model.WARNING, model.DIGIT_NOT_IN_BASE), b"16"),
    ("blank 10", b" 10", b"16", B2D, (model.WARNING, model.DIGIT_NOT_IN_BASE), b"16"),
    ("1-1", b"1-1", b"16", B2D, (model.WARNING, model.DIGIT_NOT_IN_BASE), b"1"),
    ("80000000", b"80000000", b"16", B2D, None, b"2147483648"),
    ("FFFFFFFFFFFFFFFF", b"FFFFFFFFFFFFFFFF", b"16", B2D, None, b"18446744073709551615"),
    ("2^64 with junk before", b"x10000000000000000", b"16", B2D,
     (model.WARNING, model.DIGIT_NOT_IN_BASE), b"18446744073709551616"),
]


class ConversionTable(unittest.TestCase):
    def test_each_row_prints_its_line_and_message(self):
        for name, number, base, mode, expected_message, line in CONVERSIONS:
            with self.subTest(name):
                args = ["-b", base] + (["-r"] if mode == B2D else []) + ["--", number]
                out, err, status = run(args)
                self.assertEqual(out, line + b"\n")
                self.assertEqual(err, message(1, *expected_message) if expected_message else b"")
                self.assertEqual(status, 1 if expected_message else 0)

    def test_the_model_agrees_with_each_row(self):
        # The differential test trusts the model; these rows pin it down.
        for name, number, base, mode, expected_message, line in CONVERSIONS:
            with self.subTest(name):
                messages, outcome = model.convert_number(number, base, mode)
                self.assertEqual(messages, [expected_message] if expected_message else [])
                self.assertEqual(outcome or b"", line)


INTEGER_READING_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                     "..", "conversion", "integer-reading.txt")


def integer_reading_rows():
    """The rows of the table the engine's unit tests read too: text, value
    (None when refused), error position, per integer-reading.txt's header."""
    with open(INTEGER_READING_TABLE, "rb") as table:
        for line in table:
            line = line.rstrip(b"\n")
            if not line or line.startswith(b"#"):
                continue
            end = 1
            while line[end:end + 1] != b'"':
                end += 2 if line[end:end + 1] == b"\\" else 1
            text = line[1:end].decode("ascii").encode("latin-1").decode("unicode_escape").encode("latin-1")
            value, position = line[end + 1:].split(b"#")[0].split()
            yield text, None if value == b"refused" else int(value), int(position)


class ModelIntegerReading(unittest.TestCase):
    # The differential test relies on the model reading numbers and bases
    # exactly as the engine does: both are held to one table.
    def test_read_integer(self):
        rows = list(integer_reading_rows())
        self.assertTrue(rows)
        for text, value, position in rows:
            with self.subTest(text):
                read_value, read_position = model.read_integer(text)
                self.assertEqual(read_position, position)
                if position == 0:
                    self.assertEqual(read_value, value)


class ArgumentForms(unittest.TestCase):
    def test_options_and_numbers(self):
        cases = [
            # name, arguments, stdout, exit status
            ("-b BASE", ["-b", "16", "255"], b"FF\n", 0),
            ("-bBASE", ["-b16", "255"], b"FF\n", 0),
            ("--base BASE", ["--base", "16", "255"], b"FF\n", 0),
            ("--base=BASE", ["--base=16", "255"], b"FF\n", 0),
            ("-r", ["-r", "-b", "16", "ff"], b"255\n", 0),
            ("-r after -b", ["-b", "16", "-r", "ff"], b"255\n", 0),
            ("--to-decimal", ["--to-decimal", "--base=16", "ff"], b"255\n", 0),
            ("long options shortened", ["--to", "--ba", "16", "ff"], b"255\n", 0),
            ("-rb16 cluster", ["-rb16", "ff"], b"255\n", 0),
            ("-rb 16 cluster", ["-rb", "16", "ff"], b"255\n", 0),
            ("several numbers in order", ["-b", "16", "1", "255", "4096"], b"1\nFF\n1000\n", 0),
            ("negative after --", ["-b", "16", "--", "-255"], b"-FF\n", 0),
            ("options end at the first number", ["-b", "16", "255", "-1", "-r"],
             b"FF\n-1\n\n", 1),
            ("-- after a number is a number", ["-b", "16", "255", "--"], b"FF\n\n", 1),
            ("base value that looks like an option", ["-b", "-16", "255"], b"\n", 1),
            ("empty base value", ["-b", "", "255"], b"\n", 1),
            ("empty --base= value", ["--base=", "255"], b"\n", 1),
            ("$ base", ["-b", "$24", "35"], b"Z\n", 0),
            # (Windows takes at most 32,767 characters of command line.)
            ("base with many leading zeros", ["-b", "0" * (30_000 if RUNNER else 120_000) + "16", "255", "16"],
             b"FF\n10\n", 0),
        ]
        for name, args, expected_out, expected_status in cases:
            with self.subTest(name):
                out, _, status = run(args)
                self.assertEqual(out, expected_out)
                self.assertEqual(status, expected_status)

    def test_messages_name_the_ordinal_of_their_number(self):
        out, err, status = run(["-b", "16", "--", "255", "", "x", "-1", "12a"])
        self.assertEqual(out, b"FF\n\n\n-1\n\n")
        self.assertEqual(err, message(2, model.ERROR, model.NUMBER_MISSING)
                         + message(3, model.ERROR, model.NUMBER_INVALID)
                         + message(5, model.ERROR, model.NUMBER_INVALID))
        self.assertEqual(status, 1)

    def test_bytes_above_127_in_an_argument_belong_to_the_number(self):
        out, err, status = run(["-rb", "16", b"1\xe92"])
        self.assertEqual((out, err, status),
                         (b"2\n", message(1, model.WARNING, model.DIGIT_NOT_IN_BASE), 1))


class UsageErrors(unittest.TestCase):
    def test_each_prints_a_reason_and_the_usage_and_converts_nothing(self):
        cases = [
            # name, arguments, reason
            ("no arguments", [], b"missing -b BASE"),
            ("number only", ["255"], b"missing -b BASE"),
            ("-b after a number is a number", ["255", "-b", "16"], b"missing -b BASE"),
            ("-r only", ["-r"], b"missing -b BASE"),
            ("-b without value", ["-b"], b"option '-b' needs a value"),
            ("-rb without value", ["-rb"], b"option '-b' needs a value"),
            ("--base without value", ["--base"], b"option '--base' needs a value"),
            ("unknown short option", ["-b", "16", "-x", "255"], b"unknown option '-x'"),
            ("unknown option in a cluster", ["-rq", "-b", "16"], b"unknown option '-q'"),
            ("unknown long option", ["--bogus", "-b", "16"], b"unknown option '--bogus'"),
            ("negative number before --", ["-b", "16", "-255"], b"unknown option '-255' (a NUMBER that starts with '-' goes after '--')"),
            ("lone dash", ["-b", "16", "-"], b"unknown option '-'"),
            ("flag with a value", ["--to-decimal=yes", "-b", "16"],
             b"option '--to-decimal' takes no value"),
            ("shortened flag with a value", ["--he=1", "-b", "16"], b"option '--help' takes no value"),
            ("shortened --base without value", ["--ba"], b"option '--base' needs a value"),
            ("digit inside a cluster", ["-r5", "-b", "16"], b"unknown option '-5'"),
            ("unknown short option after a long one", ["--base=16", "-rq"], b"unknown option '-q'"),
            ("long option of no name", ["--=16"], b"unknown option '--'"),
        ]
        for name, args, reason in cases:
            with self.subTest(name):
                out, err, status = run(args, stdin=b"255\n")
                self.assertEqual(status, 2)
                self.assertEqual(out, b"")
                first, _, rest = err.partition(b"\n")
                self.assertEqual(first, b"cambiabasi-cli: " + reason)
                self.assertTrue(rest.startswith(b"Usage: cambiabasi-cli -b BASE [-r] [--] [NUMBER ...]\n"),
                                rest)


class HelpAndVersion(unittest.TestCase):
    def test_help(self):
        for args in (["--help"], ["-h"], ["-rh"], ["-b", "16", "--help", "--bogus"]):
            with self.subTest(" ".join(args)):
                out, err, status = run(args)
                self.assertEqual((err, status), (b"", 0))
                self.assertTrue(out.startswith(b"Usage: cambiabasi-cli -b BASE [-r] [--] [NUMBER ...]\n"))
                self.assertIn(b"-r, --to-decimal", out)

    def test_version(self):
        out, err, status = run(["--version"])
        expected = os.environ["CAMBIABASI_VERSION"].encode()
        self.assertEqual((out, err, status), (b"cambiabasi-cli " + expected + b"\n", b"", 0))


class StandardInput(unittest.TestCase):
    def test_lines(self):
        missing = message  # for short rows below
        cases = [
            # name, arguments, input, stdout, stderr
            ("empty input", ["-b16"], b"", b"", b""),
            ("one line", ["-b16"], b"255\n", b"FF\n", b""),
            ("last line without newline", ["-b16"], b"1\n255", b"1\nFF\n", b""),
            ("CR LF", ["-b16"], b"255\r\n16\r\n", b"FF\n10\n", b""),
            ("CR on the last line without newline", ["-b16"], b"255\r", b"FF\n", b""),
            ("only one CR dropped", ["-b16"], b"255\r\r\n", b"\n",
             missing(1, model.ERROR, model.NUMBER_INVALID)),
            ("CR inside a line", ["-rb16"], b"a\rb\n", b"11\n",
             missing(1, model.WARNING, model.DIGIT_NOT_IN_BASE)),
            ("empty line", ["-b16"], b"\n", b"\n", missing(1, model.ERROR, model.NUMBER_MISSING)),
            ("CR alone is an empty line", ["-b16"], b"\r\n", b"\n",
             missing(1, model.ERROR, model.NUMBER_MISSING)),
            ("empty line between numbers", ["-b16"], b"255\n\n10\n", b"FF\n\nA\n",
             missing(2, model.ERROR, model.NUMBER_MISSING)),
            ("NUL inside a number", ["-b16"], b"2\x0055\n", b"\n",
             missing(1, model.ERROR, model.NUMBER_INVALID)),
            ("NUL inside a base-n number", ["-rb16"], b"1\x002\n", b"2\n",
             missing(1, model.WARNING, model.DIGIT_NOT_IN_BASE)),
            ("accented letter", ["-rb16"], b"\xe9F\n", b"15\n",
             missing(1, model.WARNING, model.DIGIT_NOT_IN_BASE)),
            ("tab is no blank", ["-b16"], b"\t5\n", b"\n",
             missing(1, model.ERROR, model.NUMBER_INVALID)),
            ("bad base: every line warned", ["-b", "16 "], b"1\n2\n", b"\n\n",
             missing(1, model.WARNING, model.BASE_OUT_OF_RANGE)
             + missing(2, model.WARNING, model.BASE_OUT_OF_RANGE)),
        ]
        for name, args, stdin, expected_out, expected_err in cases:
            with self.subTest(name):
                out, err, status = run(args, stdin=stdin)
                self.assertEqual(out, expected_out)
                self.assertEqual(err, expected_err)
                self.assertEqual(status, 1 if expected_err else 0)

    def test_a_line_longer_than_any_read_block(self):
        # 1,000,000 characters: far more than one read, and the scan is linear.
        number = b"0" * 999_999 + b"1"
        out, err, status = run(["-rb36"], stdin=b"Z\n" + number + b"\n10")
        self.assertEqual((out, err, status), (b"35\n1\n36\n", b"", 0))

    def test_many_lines_across_read_blocks(self):
        # Lines of varying length so that line ends fall everywhere in the
        # blocks; the expected digits come from Python's own formatting.
        values = [(i * 2654435761) % 2 ** 32 - 2 ** 31 for i in range(200_000)]
        stdin = b"".join(b"%d%s" % (v, b"\r\n" if v % 3 == 0 else b"\n") for v in values)
        expected = b"".join((b"-%X\n" % -v) if v < 0 else (b"%X\n" % v) for v in values)
        out, err, status = run(["-b16"], stdin=stdin)
        self.assertEqual((err, status), (b"", 0))
        self.assertEqual(out, expected)


class Devices(unittest.TestCase):
    def test_a_terminal_gets_each_line_at_once(self):
        # With stdout a terminal the answer to the first line must arrive while
        # standard input is still open; a block-buffered tool would hold it
        # back until the end and this read would time out.
        master, slave = pty.openpty()
        process = subprocess.Popen(command("-b16"), stdin=subprocess.PIPE, stdout=slave,
                                   stderr=subprocess.DEVNULL)
        os.close(slave)
        try:
            process.stdin.write(b"255\n")
            process.stdin.flush()
            received = b""
            while b"\n" not in received:
                ready, _, _ = select.select([master], [], [], 10)
                self.assertTrue(ready, "no line on the terminal while input is open: %r" % received)
                received += os.read(master, 100)
            if RUNNER:
                # Wine's console, drawn on the terminal between its own escape
                # sequences: the tool's CR LF for a console, then the
                # terminal's CR for the LF.
                received = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", received)
                self.assertEqual(received, b"FF\r\r\n")
            else:
                self.assertEqual(received, b"FF\r\n")
        finally:
            process.stdin.close()
            process.wait(timeout=10)
            os.close(master)

    def test_a_failed_write_is_reported(self):
        with open("/dev/full", "wb") as full:
            out, err, status = run(["-b16", "255"], stdout=full)
        self.assertEqual(status, 2)
        self.assertTrue(err.startswith(b"cambiabasi-cli: cannot write standard output: "), err)

    def test_a_failed_read_is_reported(self):
        directory = os.open("/", os.O_RDONLY)
        try:
            result = subprocess.run(command("-b16"), stdin=directory, capture_output=True, timeout=60)
        finally:
            os.close(directory)
        self.assertEqual(result.returncode, 2)
        self.assertTrue(result.stderr.startswith(b"cambiabasi-cli: cannot read standard input: "),
                        result.stderr)


MIB = 1 << 20
NOT_ENOUGH_MEMORY = b"Memoria insufficiente per convertire il numero"
LINE_TOO_LONG = b"Numero troppo lungo (oltre 67108864 caratteri)"
LONGEST_LINE = 1 << 26


class Memory(unittest.TestCase):
    def test_running_out_keeps_every_result_before_and_ends_with_status_2(self):
        # Three short numbers, then one that needs about 30 MB to convert, then
        # one more that is never reached.
        stdin = b"1\n2\nZ\n" + b"Z" * 3_000_000 + b"\n5\n"
        out, err, status = run_with_memory(self, ["-rb36"], stdin, room=12 * MIB)
        self.assertEqual((out, err, status),
                         (b"1\n2\n35\n", message(4, model.ERROR, NOT_ENOUGH_MEMORY), 2))

    def test_the_same_for_numbers_given_as_arguments(self):
        big = b"1" + b"0" * 100_000
        out, err, status = run_with_memory(self, ["-rb36", "Z", big, big], b"", room=MIB // 2)
        self.assertEqual((out, err, status),
                         (b"35\n", message(2, model.ERROR, NOT_ENOUGH_MEMORY), 2))

    def test_a_line_that_cannot_be_gathered(self):
        # 20 MB to base 10: the buffer gathering it cannot grow to 32 MB.
        stdin = b"Z\n" + b"Z" * 20_000_000 + b"\n"
        out, err, status = run_with_memory(self, ["-rb36"], stdin, room=24 * MIB)
        self.assertEqual((out, err, status),
                         (b"35\n", message(2, model.ERROR, NOT_ENOUGH_MEMORY), 2))


    def test_a_sweep_of_small_caps_never_aborts(self):
        # Caps from where the dynamic loader cannot even map the C library
        # (its own status, 127, before any code of the tool runs) to where
        # the tool converts: in between it has no memory for anything, not
        # even for the exception that would say so, and still ends with its
        # message and 2.
        if RUNNER:
            self.skipTest("no address-space cap for a program run by %s" % RUNNER[0])
        if sanitized():
            self.skipTest("no address-space cap under AddressSanitizer")
        seen = set()
        for kib in range(5 * 1024, 9 * 1024 + 1, 256):
            with self.subTest(cap_kib=kib):
                def preexec(cap=kib * 1024):
                    resource.setrlimit(resource.RLIMIT_AS, (cap, cap))
                result = subprocess.run([CLI, "-b", "36", "-r"], input=b"ZZ\n", capture_output=True,
                                        preexec_fn=preexec, timeout=60)
                seen.add(result.returncode)
                if result.returncode == 127:
                    self.assertIn(b"error while loading shared libraries", result.stderr)
                elif result.returncode == 2:
                    self.assertIn(result.stderr, (b"cambiabasi-cli: cannot start: Cannot allocate memory\n",
                                                  message(1, model.ERROR, NOT_ENOUGH_MEMORY)))
                    self.assertEqual(result.stdout, b"")
                else:
                    self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"1295\n", b""))
        # The sweep reaches both ends and the stretch between them.
        self.assertEqual(seen, {0, 2, 127})


class LongLines(unittest.TestCase):
    def test_from_base_10_only_what_can_matter_is_kept(self):
        # Each line is 4 MB; the tool gets 2 MB beyond its start, so it must
        # not gather any of them.
        long = 4 * MIB
        cases = [
            # name, line, stdout, message
            ("leading zeros", b"0" * long + b"255", b"FF\n", None),
            ("blanks, sign, zeros, CR", b" " * long + b"-" + b"0" * long + b"255\r", b"-FF\n", None),
            ("$ and zeros", b"$" + b"0" * long + b"FFFFFFFF", b"-1\n", None),
            ("too many digits", b"1" * long, b"\n", (model.ERROR, model.NUMBER_INVALID)),
            ("NUL bytes", b"\0" * long, b"\n", (model.ERROR, model.NUMBER_INVALID)),
            ("CR as the last byte of a block", b"0" * ((1 << 18) - 4) + b"255\r", b"FF\n", None),
            ("CR before the last byte of a block", b"0" * ((1 << 18) - 4) + b"25\r5", b"\n",
             (model.ERROR, model.NUMBER_INVALID)),
        ]
        for name, line, expected_out, expected_message in cases:
            with self.subTest(name):
                out, err, status = run_with_memory(self, ["-b16"], line + b"\n16\n", room=2 * MIB,
                                                   only_capped=False)
                self.assertEqual(out, expected_out + b"10\n")
                self.assertEqual(err, message(1, *expected_message) if expected_message else b"")
                self.assertEqual(status, 1 if expected_message else 0)

    def test_to_base_10_a_line_past_the_bound_is_skipped_with_a_message(self):
        # Twice the bound: the tool gathers at most the bound, then drops the
        # rest as it reads, so its memory stays below what the line needs.
        stdin = b"Z\n" + b"Z" * (2 * LONGEST_LINE) + b"\n" + b"Z" * (LONGEST_LINE + 1) + b"\r\n10\n"
        out, err, status = run_with_memory(self, ["-rb36"], stdin, room=3 * LONGEST_LINE // 2 + 8 * MIB,
                                           only_capped=False)
        self.assertEqual(out, b"35\n\n\n36\n")
        self.assertEqual(err, message(2, model.ERROR, LINE_TOO_LONG) + message(3, model.ERROR, LINE_TOO_LONG))
        self.assertEqual(status, 1)


class FailedWrites(unittest.TestCase):
    def test_a_reader_that_goes_away_ends_the_run(self):
        # With SIGPIPE ignored, as some shells and supervisors leave it, the
        # write fails with EPIPE; endless input must not keep the tool going.
        source = subprocess.Popen(["yes", "255"], stdout=subprocess.PIPE)
        try:
            process = subprocess.Popen(command("-b16"), stdin=source.stdout, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE,
                                       preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
            source.stdout.close()
            self.assertEqual(process.stdout.read(3), b"FF\n")
            process.stdout.close()
            process.stdout = None
            try:
                _, err = process.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                process.kill()
                process.communicate()
                self.fail("still converting a minute after its reader went away")
            status = process.returncode
        finally:
            source.kill()
            source.wait()
        self.assertEqual((err, status), (b"cambiabasi-cli: cannot write standard output: Broken pipe\n", 2))

    def test_a_full_device_ends_the_run(self):
        cases = [
            # name, arguments, input
            ("endless input", ["-b16"], None),
            ("--help", ["--help"], b""),
            ("--version", ["--version"], b""),
        ]
        for name, args, stdin in cases:
            with self.subTest(name):
                source = subprocess.Popen(["yes", "255"], stdout=subprocess.PIPE) if stdin is None else None
                try:
                    with open("/dev/full", "wb") as full:
                        result = subprocess.run(command(*args), stdin=source.stdout if source else None,
                                                input=stdin, stdout=full, stderr=subprocess.PIPE, timeout=60)
                finally:
                    if source:
                        source.stdout.close()
                        source.kill()
                        source.wait()
                self.assertEqual(result.stderr,
                                 b"cambiabasi-cli: cannot write standard output: No space left on device\n")
                self.assertEqual(result.returncode, 2)

    def test_a_failed_message_ends_the_run(self):
        source = subprocess.Popen(["yes", "x"], stdout=subprocess.PIPE)
        try:
            with open("/dev/full", "wb") as full:
                result = subprocess.run(command("-b16"), stdin=source.stdout, stdout=subprocess.DEVNULL,
                                        stderr=full, timeout=60)
        finally:
            source.stdout.close()
            source.kill()
            source.wait()
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
