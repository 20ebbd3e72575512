#pragma once

// Button glyphs are bitmaps of two square images side by side: the normal look
// and the disabled look. The buttons show the first, with every pixel of the
// bitmap's bottom-left colour drawn in the button face, i.e. transparent.

#include <QPixmap>
#include <QString>

// The first image of the glyph at path (a resource such as
// ":/pictures/bbyes.xpm"), its transparent colour cleared; a null pixmap when
// the picture cannot be read.
QPixmap FirstGlyphImage(const QString& path);

// The same for a bitmap already in memory.
QPixmap FirstGlyphImage(const QImage& bitmap);

class QAbstractButton;

// Shows the first image of the glyph at path left of the button's caption;
// no picture when it cannot be read.
void ShowGlyph(QAbstractButton& button, const QString& path);
