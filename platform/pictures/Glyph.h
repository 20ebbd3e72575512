// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Button glyphs are bitmaps of two square images side by side: the normal look
// and the disabled look. The buttons show the first, with every pixel of the
// bitmap's bottom-left colour drawn in the button face, i.e. transparent.
//
// The pictures are compiled into the program as XPM arrays and known here by
// name: a form description names a button's glyph ("bbyes"), the application
// object looks for its icon under "mainicon". The windows' library registers
// its pictures before the application object is made. Qt decodes an XPM
// array with its built-in reader, so no image plugin is ever loaded for them.

#include <QImage>
#include <QPixmap>
#include <QString>

// Makes xpm known as name; a second registration of a name replaces the first.
// The array must outlive every look-up (a compiled-in picture does).
void RegisterPicture(const QString& name, const char* const xpm[]);

// The picture registered as name, decoded; a null image when there is none.
QImage NamedPicture(const QString& name);

// The first image of the glyph registered as name, its transparent colour
// cleared; a null pixmap when there is no such picture.
QPixmap FirstGlyphImage(const QString& name);

// The same for a bitmap already in memory.
QPixmap FirstGlyphImage(const QImage& bitmap);

class QAbstractButton;

// Shows the first image of the glyph registered as name left of the button's
// caption, enlarged by nearest-neighbour on a denser screen (PixelArt.h); no
// picture when there is no such glyph.
void ShowGlyph(QAbstractButton& button, const QString& name);
