// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pictures/Glyph.h"

#include "platform/pictures/PixelArt.h"

#include <QAbstractButton>
#include <QHash>
#include <QIcon>

namespace {

QHash<QString, const char* const*>& Pictures()
{
    static QHash<QString, const char* const*> pictures;
    return pictures;
}

} // namespace

void RegisterPicture(const QString& name, const char* const xpm[])
{
    Pictures().insert(name, xpm);
}

QImage NamedPicture(const QString& name)
{
    const char* const* xpm = Pictures().value(name);
    return xpm ? QImage(xpm) : QImage();
}

QPixmap FirstGlyphImage(const QImage& bitmap)
{
    if (bitmap.isNull())
        return {};
    // The images are square, so the bitmap's height is each image's width.
    const int side = bitmap.height();
    // The transparent colour is taken from the whole bitmap's corner, which is
    // also the first image's bottom-left pixel.
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1) | 0xFF000000u;
    QImage image = bitmap.copy(0, 0, std::min(side, bitmap.width()), side).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000u) == transparent && qAlpha(line[x]) == 255)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap FirstGlyphImage(const QString& name)
{
    return FirstGlyphImage(NamedPicture(name));
}

void ShowGlyph(QAbstractButton& button, const QString& name)
{
    const QPixmap image = FirstGlyphImage(name);
    button.setIcon(PixelArtIcon(image));
    if (!image.isNull())
        button.setIconSize(image.size());
}
