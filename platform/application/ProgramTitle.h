// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's title, the name the desktop shows and groups its windows by
// and the caption of its error box, comes from the executable's name.

#include <QString>
#include <QStringView>

// The title from the executable's path: the part after the last separator
// ("\" or "/"), cut before its first ".", everything but the first character
// lower-cased.
QString ApplicationTitle(QStringView executablePath);
