// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/ProgramTitle.h"

#include <algorithm>

QString ApplicationTitle(QStringView executablePath)
{
    const qsizetype separator = std::max(executablePath.lastIndexOf(u'\\'), executablePath.lastIndexOf(u'/'));
    QStringView name = executablePath.mid(separator + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name = name.left(dot);
    if (name.isEmpty())
        return {};
    // The first character keeps its case, even when it takes two UTF-16 units.
    const qsizetype first = name.size() > 1 && name.front().isHighSurrogate() ? 2 : 1;
    return name.left(first).toString() + name.mid(first).toString().toLower();
}
