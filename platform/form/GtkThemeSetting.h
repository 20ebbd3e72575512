// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// GTK's own theme setting, read from GTK where Qt's GTK platform theme has
// loaded it (GtkThemeSettingPosix.cpp); the program does not load GTK for
// this. Empty where GTK is not loaded, and always on Windows
// (GtkThemeSettingWindows.cpp), whose high-contrast colours Qt's Windows
// platform theme passes on itself.

#include <QString>

QString GtkSettingThemeName();
