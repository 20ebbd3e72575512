// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the system keeps the faces the windows are designed for (Fonts.h).
//
//   POSIX     "MS Sans Serif" as a file, read and loaded by the program:
//             found in fontconfig's font folders or where Debian's Wine keeps
//             it (SystemFontsPosix.cpp); fontconfig itself never offers a
//             bitmap face by name. EB Garamond is the system's (Debian's
//             fonts-ebgaramond).
//   Windows   "MS Sans Serif" is the system's own bitmap face, which Windows
//             draws itself, choosing the strike for the screen's scale (under
//             Wine, Wine's file, read as on POSIX); EB
//             Garamond, which Windows does not have, is carried inside the
//             program as resources (SystemFontsWindows.cpp).

#include <QFont>
#include <QStringList>

// Files that may hold family's bitmap strikes, best first.
QStringList FormFaceFiles(const QString& family);

// family at 8 points as the system draws it, where the system has that very
// face; otherwise a font with an empty family.
QFont SystemFormFont(const QString& family);

// Makes the faces the program carries known to the font database, once; the
// families they add.
QStringList AddCarriedFaces();

// Whether the font database loads a face of bitmap strikes alone, as it is
// (FreeType does; Windows' loader takes outline faces only, and the strikes
// are then redrawn in squares at every scale, PixelFace).
bool LoadsBitmapFaces();

// The family that names the system's sans serif, for the stand-in.
QString StandInSansFamily();
