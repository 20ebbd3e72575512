// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <random>

// length digits of base, the first of them 1 so that the number has no
// leading zero to skip; the same seed gives the same number in every run.
inline QString RandomDigits(qsizetype length, int base, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> digit(0, base - 1);
    QString text(length, QLatin1Char('0'));
    for (QChar& c : text)
        c = QLatin1Char("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[digit(rng)]);
    if (length > 0)
        text[0] = QLatin1Char('1');
    return text;
}
