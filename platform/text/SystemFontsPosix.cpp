// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text/SystemFonts.h"

#include "platform/text/Fonts.h"

#include <QFile>

#include <fontconfig/fontconfig.h>

namespace {

// The files of the faces of family in fontconfig's font folders. Read from
// the folders' caches rather than matched: fontconfig's usual configuration
// keeps bitmap faces out of matching (Debian's "no bitmaps"), which is meant
// for the fallbacks of text in any font, not for a face a program names.
QStringList FontconfigFiles(const QString& family)
{
    QStringList files;
    const QByteArray name = family.toUtf8();
    FcStrList* folders = FcConfigGetFontDirs(nullptr);
    while (FcChar8* folder = folders ? FcStrListNext(folders) : nullptr) {
        FcCache* cache = FcDirCacheRead(folder, FcFalse, nullptr);
        if (!cache)
            continue;
        if (FcFontSet* set = FcCacheCopySet(cache)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* faceFamily = nullptr;
                FcChar8* file = nullptr;
                for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &faceFamily) == FcResultMatch; ++n) {
                    if (name == reinterpret_cast<const char*>(faceFamily) &&
                        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                        files.append(QFile::decodeName(reinterpret_cast<const char*>(file)));
                        break;
                    }
                }
            }
            FcFontSetDestroy(set);
        }
        FcDirCacheUnload(cache);
    }
    if (folders)
        FcStrListDone(folders);
    return files;
}

} // namespace

QStringList FormFaceFiles(const QString& family)
{
    // A face fontconfig knows comes first; Debian's Wine keeps its faces
    // outside fontconfig's folders.
    QStringList files = FontconfigFiles(family);
    files.append(QString::fromLatin1(kMsSansSerifFile));
    return files;
}

QFont SystemFormFont(const QString& /*family*/)
{
    return QFont(QString());
}

QStringList AddCarriedFaces()
{
    return {};
}

bool LoadsBitmapFaces()
{
    return true;
}

QString StandInSansFamily()
{
    return QStringLiteral("Sans Serif");
}
