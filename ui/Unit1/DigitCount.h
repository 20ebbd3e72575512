// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the main window's result tooltip says a result's length: "1 cifra",
// "63 cifre", "1.000.000 cifre" (Italian digit grouping).

#include <QString>

QString DigitCount(qsizetype digits);
