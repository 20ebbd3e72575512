// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text/SystemFonts.h"

#include "platform/text/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>

#include <windows.h>

namespace {

// Wine's ntdll names its version; Windows' has no such entry.
bool UnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace

QStringList FormFaceFiles(const QString& /*family*/)
{
    // Windows draws its own bitmap face itself (SystemFormFont). Wine has one
    // of its own, which its font list does not offer to the program by name:
    // read from Wine's folder through the drive that maps the host's files
    // (on Windows a drive of that letter may be anything, even a slow one).
    if (!UnderWine())
        return {};
    return {QStringLiteral("Z:") + QString::fromLatin1(kMsSansSerifFile)};
}

QFont SystemFormFont(const QString& family)
{
    if (!QFontDatabase::hasFamily(family))
        return QFont(QString());
    QFont font(family);
    font.setPointSize(8);
    // Only the face itself: a substitute the system offers under its name
    // has other metrics, and the stand-in is then the better choice.
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0)
        return QFont(QString());
    return font;
}

QStringList AddCarriedFaces()
{
    // EB Garamond's text cuts, which the Windows build embeds (the 12-point
    // design: the program's captions are text sizes).
    QStringList families;
    const QDir folder(QStringLiteral(":/fonts"));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(name));
        for (const QString& added : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(added))
                families.append(added);
    }
    return families;
}

bool LoadsBitmapFaces()
{
    return false;
}

QString StandInSansFamily()
{
    // Windows' own name for its dialogs' sans serif, whatever the release
    // maps it to (Tahoma, Microsoft Sans Serif, Segoe UI).
    return QStringLiteral("MS Shell Dlg 2");
}
