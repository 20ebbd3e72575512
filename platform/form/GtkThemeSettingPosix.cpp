// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/GtkThemeSetting.h"

#include <dlfcn.h>

// Looks up the needed functions by name in the GTK 3 already in the process, then copies the theme
// name out.
QString GtkSettingThemeName()
{
    void* gtk = dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!gtk)
        return {};
    using SettingsGetDefault = void* (*)();
    using ObjectGet = void (*)(void*, const char*, ...);
    using Free = void (*)(void*);
    const auto settingsGetDefault = reinterpret_cast<SettingsGetDefault>(dlsym(gtk, "gtk_settings_get_default"));
    // This and g_free belong to GLib's libraries; dlsym also searches the handle's dependencies.
    const auto objectGet = reinterpret_cast<ObjectGet>(dlsym(gtk, "g_object_get"));
    const auto freeString = reinterpret_cast<Free>(dlsym(gtk, "g_free"));
    QString name;
    if (settingsGetDefault && objectGet && freeString) {
        if (void* settings = settingsGetDefault()) {
            char* value = nullptr;
            // Hands back a newly allocated string, freed below; the last nullptr ends the property
            // list.
            objectGet(settings, "gtk-theme-name", &value, nullptr);
            name = QString::fromUtf8(value);
            freeString(value);
        }
    }
    // A successful RTLD_NOLOAD open still adds a reference, given back here.
    dlclose(gtk);
    return name;
}
