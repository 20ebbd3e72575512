# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""cambiabasi-cli against the independent model on generated inputs.

Usage: differential_test.py PATH-TO-CAMBIABASI-CLI [--seed N] [--batches N]
(run through CAMBIABASI_CLI_RUNNER when the environment names one, as
cli_test.py is)

Each batch picks a base text, a direction and an argument form, generates a
few dozen numbers (digits, letters, signs, blanks, "$" forms, junk bytes, long
texts, boundary values) and hands them to the binary, mostly as lines of
standard input and sometimes as arguments; stdout, stderr and the exit status
must equal the model's byte for byte. The seed is fixed, so a failure
reproduces; the first disagreement is shown with the input that caused it.
"""

import argparse
import os
import random
import subprocess
import sys

import cambiabasi_model as model

DIGITS = b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"

BOUNDARY_NUMBERS = [
    b"0", b"-0", b"+0", b"1", b"-1", b"2147483647", b"2147483648", b"-2147483648",
    b"-2147483649", b"2147483650", b"214748364", b"2147483649", b"21474836470",
    b"0000000002147483647", b"99999999999", b"$7FFFFFFF", b"$80000000", b"$FFFFFFFF",
    b"$ffffffff", b"$100000000", b"$000000001", b"$0FFFFFFF", b"$0FFFFFFFF", b"$", b"-",
    b"+", b" ", b"  ", b" -", b"- 5", b"+-5", b"-$10", b"+$10", b"$-10", b"$G", b"$1G",
    b"1.5", b"1,5", b"\t5", b"5 ", b"ZIK0ZJ", b"zik0zj", b"A02220281", b"80000000",
    b"FFFFFFFF", b"100000000", b"1" + b"0" * 40,
]

BOUNDARY_BASES = [
    b"11", b"16", b"36", b"10", b"37", b"0", b"-16", b"16 ", b" 16", b"  36", b"+16", b"016",
    b"0000000000000016", b"$10", b"$24", b"$b", b"$0B", b"$25", b"$", b"", b" ", b"+",
    b"-", b"abc", b"\t16", b"1 6", b"2147483647", b"2147483648", b"-2147483648",
    b"$FFFFFFFF", b"$100000000", b"99999999999", b"1\xe9", b"-0", b"+36",
]


def random_base(rng):
    roll = rng.random()
    if roll < 0.35:
        return rng.choice(BOUNDARY_BASES)
    value = rng.randint(11, 36) if roll < 0.85 else rng.randint(0, 45)
    form = rng.randrange(6)
    if form == 0:
        return b"$%X" % value if rng.random() < 0.5 else b"$%x" % value
    text = b"%d" % value
    if form == 1:
        text = b" " * rng.randint(1, 3) + text
    elif form == 2:
        text = b"+" + text
    elif form == 3:
        text = b"0" * rng.randint(1, 5) + text
    return text


def junk_byte(rng):
    # Any byte but the line end; NUL, CR, blanks and bytes above 127 included.
    byte = rng.randrange(256)
    return bytes([byte if byte != 0x0A else 0x00])


def mutate(rng, text):
    text = bytearray(text)
    for _ in range(rng.randint(1, 2)):
        at = rng.randint(0, len(text))
        kind = rng.randrange(3)
        if kind == 0 or not text:
            text[at:at] = junk_byte(rng)
        elif kind == 1 and at < len(text):
            text[at:at + 1] = rng.choice([b" ", b"-", b"+", b"$", b".", b"\r", b"\x00", b"\xe0", b"g", b"Z"])
        else:
            del text[min(at, len(text) - 1)]
    return bytes(text)


def random_number(rng, base_hint):
    kind = rng.randrange(11)
    if kind == 0:
        return rng.choice(BOUNDARY_NUMBERS)
    if kind == 1:
        # Any 32-bit value, decimal, with optional blanks, sign and zeros.
        value = rng.randint(model.INT32_MIN, model.INT32_MAX)
        text = b"%d" % abs(value)
        if rng.random() < 0.2:
            text = b"0" * rng.randint(1, 12) + text
        sign = b"-" if value < 0 else rng.choice([b"", b"", b"+"])
        return b" " * rng.choice([0, 0, 0, 1, 2]) + sign + text
    if kind == 2:
        # A "$" form: up to 8 significant digits, sometimes more.
        digits = rng.randint(1, 10)
        text = b"".join(rng.choice([b"0123456789ABCDEF", b"0123456789abcdef"])[i:i + 1]
                        for i in (rng.randrange(16) for _ in range(digits)))
        return b" " * rng.choice([0, 0, 1]) + b"$" + b"0" * rng.choice([0, 0, 3]) + text
    if kind == 3:
        # Small values, where 0 and the one-digit results live.
        return b"%d" % rng.randint(-40, 40)
    if kind in (4, 5):
        # Digits and letters of the base (or a little beyond), mixed case.
        limit = min(36, max(11, base_hint + rng.choice([0, 0, 0, 1, 3])))
        length = rng.choice([1, 2, 3, 6, 7, 13, 14, 20, 40])
        chars = bytes(DIGITS[rng.randrange(limit)] for _ in range(length))
        if rng.random() < 0.3:
            chars = chars.lower()
        return chars
    if kind == 6:
        # A long text beyond 64 bits: thousands of digits of the base.
        limit = max(11, min(36, base_hint))
        length = rng.choice([21, 64, 200, 1000, 3000])
        return bytes(DIGITS[rng.randrange(limit)] for _ in range(length))
    if kind == 7:
        # Leading zeros before a small value, or before a long one.
        return b"0" * rng.randint(1, 2000) + bytes(DIGITS[rng.randrange(11)] for _ in range(rng.randint(1, 30)))
    if kind == 8:
        return b"".join(junk_byte(rng) for _ in range(rng.randint(1, 12)))
    if kind == 9:
        return mutate(rng, random_number(rng, base_hint))
    return b""


def utf8(text):
    try:
        text.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def base_value_hint(base_text):
    value, position = model.read_integer(base_text)
    return value if position == 0 and 11 <= value <= 36 else 16


def cli_arguments(rng, base_text, mode):
    base_args = rng.choice([[b"-b", base_text], [b"--base", base_text], [b"--base=" + base_text]])
    if base_text and not base_text.startswith(b"-") and rng.random() < 0.3:
        base_args = [b"-b" + base_text]
    args = list(base_args)
    if mode == model.BASE_TO_DECIMAL:
        flag = rng.choice([b"-r", b"--to-decimal"])
        args = [flag] + args if rng.random() < 0.5 else args + [flag]
    return args


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--seed", type=int, default=20261215)
    parser.add_argument("--batches", type=int, default=250)
    options = parser.parse_args()

    runner = [os.environ["CAMBIABASI_CLI_RUNNER"]] if os.environ.get("CAMBIABASI_CLI_RUNNER") else []
    rng = random.Random(options.seed)
    inputs = 0
    for batch in range(options.batches):
        base_text = random_base(rng)
        mode = rng.choice([model.DECIMAL_TO_BASE, model.BASE_TO_DECIMAL])
        hint = base_value_hint(base_text)
        numbers = [random_number(rng, hint) for _ in range(rng.randint(1, 90))]
        args = cli_arguments(rng, base_text, mode)

        as_arguments = rng.random() < 0.15 and all(b"\x00" not in n for n in numbers)
        if runner and not all(utf8(n) for n in numbers):
            # A Windows program's arguments are UTF-16: bytes that are no
            # UTF-8 cannot reach it as they are, so they go as input.
            as_arguments = False
        if as_arguments:
            args += [b"--"] + numbers
            stdin = b""
        else:
            # Line ends LF or CR LF; the last line sometimes without one. A
            # number that itself ends in CR would lose it, as the tool does,
            # so such lines always get one more CR of their own.
            pieces = []
            for number in numbers:
                ending = rng.choice([b"\n", b"\n", b"\r\n"])
                if number.endswith(b"\r"):
                    ending = b"\r\n"
                pieces.append(number + ending)
            if rng.random() < 0.3:
                last = numbers[-1]
                pieces[-1] = last + (b"\r" if last.endswith(b"\r") else b"")
            stdin = b"".join(pieces)
            numbers = model.split_lines(stdin)

        expected = model.run_cli(numbers, base_text, mode)
        result = subprocess.run(runner + [options.cli] + args, input=stdin, capture_output=True, timeout=60)
        actual = (result.stdout, result.stderr, result.returncode)
        inputs += len(numbers)
        if actual != expected:
            report(batch, args, stdin, numbers, base_text, mode, expected, actual)
            return 1
    print("%d batches, %d numbers: the tool agrees with the model" % (options.batches, inputs))
    return 0


def report(batch, args, stdin, numbers, base_text, mode, expected, actual):
    print("batch %d disagrees: arguments %r, %d numbers" % (batch, args, len(numbers)))
    expected_lines = expected[0].split(b"\n")
    actual_lines = actual[0].split(b"\n")
    for ordinal, number in enumerate(numbers, start=1):
        want = expected_lines[ordinal - 1] if ordinal - 1 < len(expected_lines) else None
        got = actual_lines[ordinal - 1] if ordinal - 1 < len(actual_lines) else None
        if want != got:
            print("first differing line %d: number %r base %r %s" % (ordinal, number[:200], base_text, mode))
            print("  model: %r\n  tool:  %r" % (want if want is None else want[:200], got if got is None else got[:200]))
            break
    if expected[1] != actual[1]:
        print("stderr, model:\n%s\nstderr, tool:\n%s" % (expected[1][:2000].decode("latin-1"),
                                                          actual[1][:2000].decode("latin-1")))
    if expected[2] != actual[2]:
        print("exit status: model %d, tool %d" % (expected[2], actual[2]))
    if stdin:
        print("stdin (first 500 bytes): %r" % stdin[:500])


if __name__ == "__main__":
    sys.exit(main())
