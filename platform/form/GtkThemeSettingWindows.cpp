// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/GtkThemeSetting.h"

QString GtkSettingThemeName()
{
    return {};
}
