// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up exactly as main() runs it (the same library and
// steps), ending when the main window is on screen and the loop idle.

#include "IdleProbe.h"

#include "app/Startup.h"
#include "platform/application/Application.h"
#include "ui/Unit1/Unit1.h"

int main(int argc, char** argv)
{
    startup_probe::ParseArguments(argc, argv);
    startup_probe::Phase("main");
    RegisterPictures();
    int qtArgc = 1;
    TApplication app(qtArgc, argv);
    startup_probe::Phase("application object");
    CreateWindows(app);
    startup_probe::Phase("windows created");
    startup_probe::IdleProbe probe(Form1);
    ShowMainWindow();
    startup_probe::Phase("main window shown");
    return app.exec();
}
