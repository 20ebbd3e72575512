// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1/DigitCount.h"

QString DigitCount(qsizetype digits)
{
    // A point before every group of three digits, four-digit counts included
    // ("5.000"). Grouped here rather than by QLocale, whose Italian leaves a
    // four-digit number ungrouped in Qt 6.8 and groups it in 6.4: the tooltip
    // reads the same on every Qt.
    const QString plain = QString::number(qlonglong(digits));
    QString grouped;
    grouped.reserve(plain.size() + plain.size() / 3);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += plain[i];
    }
    return grouped + (digits == 1 ? QStringLiteral(" cifra") : QStringLiteral(" cifre"));
}
