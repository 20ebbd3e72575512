// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's texts reach the engine as single bytes of the Windows ANSI code
// page (Windows-1252), the encoding the conversion engine reads numbers and
// bases in.
// A character the code page lacks becomes "?": one byte that is neither a
// digit nor a letter, so the engine refuses it as it would any other stray
// character, and a text keeps one byte per character.

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

std::string ToAnsi(QStringView text);
QString FromAnsi(std::string_view bytes);
