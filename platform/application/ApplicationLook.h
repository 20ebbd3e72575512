// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the application looks before any window is made: its icon, its style
// (the platform's, but for the menu bars' overflow arrows, read from Qt's
// files only when drawn: reading a picture file loads every image plugin)
// and, under a high-contrast desktop theme, that theme's palette.

class QApplication;

void SetApplicationLook(QApplication& app);
