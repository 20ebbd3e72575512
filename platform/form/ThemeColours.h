// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The colours of a high-contrast desktop theme that reach the program by the
// theme's name only. Qt's GTK platform theme (qt6-gtk-platformtheme, Qt 6.4)
// reads no colours from GTK: it tells a dark theme from a light one by the
// name ("Adwaita:dark", "Adwaita-dark") and hands over Fusion's dark or light
// palette, so GTK's "HighContrast" and "HighContrastInverse" arrive as the
// plain light palette. A platform theme that passes colours of its own
// (KDE's colour schemes, qt6ct) needs none of this: the forms follow the
// application palette, whatever sets it.

#include <QPalette>
#include <QStringView>

#include <optional>

// The palette of a GTK theme named as GTK_THEME names one ("Name" or
// "Name:variant"), if it is a high-contrast theme: black on white, or white
// on black for the inverse theme and for a dark variant.
std::optional<QPalette> HighContrastPalette(QStringView gtkTheme);

// Gives the application the palette of the desktop's high-contrast GTK theme
// (GTK_THEME, else GTK's own setting where GTK is loaded), unless the
// application palette was set explicitly (a style sheet, the program's
// arguments). Once the application's style is set; again whenever the
// desktop's theme changes, which also gives the platform theme's palette
// back when the desktop leaves the high-contrast theme.
void FollowHighContrastTheme();
