// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A bitmap strike redrawn as outlines: every lit pixel of a glyph becomes a
// square, so that the face is scalable and Qt draws it through the painter's
// scale like any outline face. Drawn without antialiasing, a pixel of the
// screen is ink exactly when its centre lies in one of the squares: the
// strike scaled nearest-neighbour, at a whole factor the strike's pixels
// doubled or tripled.
//
// Qt (6.4, FreeType) cannot scale a bitmap-only face itself: it picks the
// strike by the font's size in logical pixels and draws its bitmaps one to one
// in device pixels, while the painter scales the advances; at 200 % the
// 13-pixel glyphs are spread over twice their width.

#include <QByteArray>
#include <QList>
#include <QString>

struct PixelFaceMetrics {
    int unitsPerEm = 0;
    int unitsPerPixel = 0; // of the strike
    // The line the face declares, in units: the layouts measure it.
    int ascent = 0;
    int descent = 0;
    // The underline: its top below the baseline, and its thickness.
    int underlineTop = 0;
    int underlineThickness = 0;
};

// The text heights (ascent + descent in pixels) of the strikes of a
// bitmap-only face, in the order of its strike list; empty when face is not
// one.
QList<int> StrikeHeights(const QByteArray& face);

// The ascent of the strike of the given text height, in its pixels; 0 if none.
int StrikeAscent(const QByteArray& face, int height);

// The strike's capitals' top to its descenders' bottom ("E" to "g"), in its
// pixels; 0 if there is no such strike.
int StrikeCapToDescender(const QByteArray& face, int height);

// A TrueType face named family, the glyphs and advances of the characters
// of the strike of face whose text height is height, in metrics' units.
// Empty when there is no such strike or none of the characters.
QByteArray PixelFace(const QByteArray& face, int height, const PixelFaceMetrics& metrics, const QString& family,
                     const QString& characters);
