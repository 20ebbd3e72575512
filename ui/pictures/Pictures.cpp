// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pictures/Pictures.h"

#include "platform/pictures/Glyph.h"

#include "ui/pictures/bbretry.xpm"
#include "ui/pictures/bbyes.xpm"
#include "ui/pictures/door.xpm"
#include "ui/pictures/earth.xpm"
#include "ui/pictures/mainicon.xpm"

// Hands out the XPM arrays compiled in by the includes above: four go to the component layer under
// string names, while the Earth is reached only through a direct call.
void RegisterPictures()
{
    RegisterPicture(QStringLiteral("door"), door_xpm);
    RegisterPicture(QStringLiteral("bbyes"), bbyes_xpm);
    RegisterPicture(QStringLiteral("bbretry"), bbretry_xpm);
    RegisterPicture(QStringLiteral("mainicon"), mainicon_xpm);
}

QPixmap EarthPicture()
{
    // Parses the XPM text into a pixmap, which Qt allows only once a QGuiApplication exists;
    // TAboutBox::showEvent keeps the result in its label, so later showings skip this work.
    return QPixmap(earth_xpm);
}
