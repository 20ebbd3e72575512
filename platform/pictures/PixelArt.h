// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's pictures are pixel art drawn for 96 dpi. On a denser screen
// (a device-pixel ratio above 1, from QT_SCALE_FACTOR, Xft.dpi, QT_FONT_DPI or
// the compositor) Qt would enlarge them with a smoothing filter, which turns
// every hard edge into a blur. Here each picture is enlarged by
// nearest-neighbour instead: at a whole ratio every pixel becomes an exact
// square of pixels, at a fractional one each device pixel takes the colour of
// the picture's pixel under it, so no colour appears that the picture lacks.
// At a ratio of 1 Qt draws them as it always has.

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QLabel;

// image enlarged (or reduced) to size by nearest-neighbour.
QImage NearestNeighbourScaled(const QImage& image, QSize size);

// An icon of art that, asked for a pixmap at a device-pixel ratio above 1,
// gives art enlarged by nearest-neighbour, and at 1 gives what QIcon(art)
// gives. Its sizes are art's and the whole multiples up to the largest of
// multiples (32 x 32 art with 3: 32, 64 and 96), which a window system that
// takes the icon's sizes (X11's _NET_WM_ICON) receives ready-made.
QIcon PixelArtIcon(const QPixmap& art, int multiples = 1);

// The label shows its pixmap stretched over itself (scaledContents), as Qt
// draws it at a ratio of 1; at any other ratio the picture of ratio 1 is
// enlarged by nearest-neighbour onto the device pixels, instead of Qt's
// smoothed stretch. For a label without a frame.
void KeepStretchedPictureCrisp(QLabel& label);
