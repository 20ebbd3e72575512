# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

"""An independent model of the integer text rules and the base conversion,
and of what cambiabasi-cli prints for them.

It reads and converts step by step, in the most literal way Python allows (exact integers, the right-to-left scan with a growing weight), so it
shares no shortcut with the engine: the differential test runs both on the
same inputs and any disagreement points at one of them.

The rules beyond the classic 32-bit program: DecimalToBase of 0 gives "0", a
negative number gives "-" and the digits of its magnitude, and BaseToDecimal
gives the exact value however long the text, after a warning too.

Texts are bytes throughout.
"""

import sys

# Results of thousands of digits are ordinary here.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

INT32_MIN = -(2 ** 31)
INT32_MAX = 2 ** 31 - 1

NUMBER_MISSING = b"Hai dimenticato di inserire il numero"
BASE_MISSING = b"Sei pregato di inserire la base"
BASE_OUT_OF_RANGE = b"Inserisci una base compresa tra 11 e 36"
NUMBER_INVALID = b"Hai sbagliato ad inserire il numero"
DIGIT_NOT_IN_BASE = b"Numero non conforme alla base!"

WARNING = b"Warning"
ERROR = b"Error"

DECIMAL_TO_BASE = "DecimalToBase"
BASE_TO_DECIMAL = "BaseToDecimal"


def _is_decimal_digit(byte):
    return 0x30 <= byte <= 0x39


def _hex_value(byte):
    if 0x30 <= byte <= 0x39:
        return byte - 0x30
    if 0x41 <= byte <= 0x46:
        return byte - 0x41 + 10
    if 0x61 <= byte <= 0x66:
        return byte - 0x61 + 10
    return None


def read_integer(text):
    """(value, error position); position 0 means accepted, positions count from 1."""
    length = len(text)
    if length == 0:
        return 0, 1
    i = 0
    while i < length and text[i] == 0x20:
        i += 1
    negative = False
    if i < length and text[i] == ord("$"):
        i += 1
        if i == length:
            return 0, length + 1
        number = 0
        while i < length:
            digit = _hex_value(text[i])
            if digit is None:
                return 0, i + 1
            if number > 0x0FFFFFFF:
                return 0, i + 1
            number = number * 16 + digit
            i += 1
        # The 32 bits read as two's complement.
        return (number - 2 ** 32 if number >= 2 ** 31 else number), 0
    if i < length and text[i] in (ord("-"), ord("+")):
        negative = text[i] == ord("-")
        i += 1
    if i == length:
        return 0, length + 1
    magnitude = 0
    while i < length:
        if not _is_decimal_digit(text[i]):
            return 0, i + 1
        if magnitude > 214748364:
            return 0, i + 1
        magnitude = magnitude * 10 + (text[i] - 0x30)
        i += 1
    if magnitude > (2147483648 if negative else 2147483647):
        return 0, length + 1
    return (-magnitude if negative else magnitude), 0


def integer_to_text(value):
    """Decimal text of an integer of any size: "-" for negatives, nothing else."""
    return str(value).encode("ascii")


def upper_case_char(byte):
    return byte - 32 if 0x61 <= byte <= 0x7A else byte


def _digit_char(value):
    return b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[value:value + 1]


def convert_number(number, base_text, mode):
    """Returns (messages, outcome): messages a list of (kind, text), outcome
    None for no result or the result text."""
    if len(number) == 0:
        return [(ERROR, NUMBER_MISSING)], None
    base, position = read_integer(base_text)
    if position != 0 or base <= 10 or base > 36:
        if len(base_text) == 0:
            return [(ERROR, BASE_MISSING)], b""
        return [(WARNING, BASE_OUT_OF_RANGE)], b""

    if mode == DECIMAL_TO_BASE:
        value, position = read_integer(number)
        if position != 0:
            return [(ERROR, NUMBER_INVALID)], b""
        if value == 0:
            return [], b"0"
        magnitude = abs(value)
        digits = b""
        while magnitude != 0:
            digits = _digit_char(magnitude % base) + digits
            magnitude //= base
        return [], (b"-" + digits if value < 0 else digits)

    # BaseToDecimal: from the last character leftwards, each digit weighted by
    # the base raised to its distance from the end, until a character that is
    # no digit of the base.
    total = 0
    weight = 1
    for byte in reversed(number):
        c = upper_case_char(byte)
        if _is_decimal_digit(c):
            digit = c - 0x30
        elif 0x41 <= c <= 0x5A and c - 55 < base:
            digit = c - 55
        else:
            return [(WARNING, DIGIT_NOT_IN_BASE)], integer_to_text(total)
        total += weight * digit
        weight *= base
    return [], integer_to_text(total)


def split_lines(data):
    """The numbers of a standard input: lines split at "\\n", one trailing
    "\\r" dropped; a last line without "\\n" counts, an empty input has none."""
    if not data:
        return []
    lines = data.split(b"\n")
    if data.endswith(b"\n"):
        lines.pop()
    return [line[:-1] if line.endswith(b"\r") else line for line in lines]


def run_cli(numbers, base_text, mode):
    """(stdout, stderr, exit status) of cambiabasi-cli for these numbers."""
    out = []
    err = []
    for ordinal, number in enumerate(numbers, start=1):
        messages, outcome = convert_number(number, base_text, mode)
        for kind, text in messages:
            err.append(b"cambiabasi-cli: %d: %s: %s\n" % (ordinal, kind, text))
        out.append((outcome or b"") + b"\n")
    return b"".join(out), b"".join(err), (1 if err else 0)
