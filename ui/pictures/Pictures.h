// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's pictures, compiled in from the XPM files next to this header
// (scripts/make-pictures and scripts/make-earth write them as C arrays).

#include <QPixmap>

// Registers the button glyphs and the application icon with the component
// layer by the names the form descriptions and the application object use:
// "door", "bbyes", "bbretry" and "mainicon". The program calls it before the
// application object loads its icon, the main window before it loads its
// glyphs; calling it more than once is harmless.
void RegisterPictures();

// The about box's picture, the Earth seen from space (240 x 180), decoded
// anew on each call.
QPixmap EarthPicture();
