// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1/DigitCount.h"

#include <QLocale>

QString DigitCount(qsizetype digits)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(qlonglong(digits))
           + (digits == 1 ? QStringLiteral(" cifra") : QStringLiteral(" cifre"));
}
