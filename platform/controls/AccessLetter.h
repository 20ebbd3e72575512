// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A caption marks its access letter with "&" before it ("&Esegui": Alt+E);
// "&&" stands for an ampersand shown as such. The form presses buttons by
// these letters, a screen reader names a button without the mark, and the
// layout measures the caption as it is drawn.

#include <QString>

// The letter after the first single "&", upper case; 0 when there is none.
int AccessLetter(const QString& caption);

// The caption as it is shown: every marking "&" gone, "&&" as one "&".
QString WithoutAccessMark(QString caption);
