// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Cambiabasi's entry point. The command line is ignored: Qt sees only the
// program's name, so neither our arguments nor Qt's own (-style, -reverse,
// ...) change anything.

#include "app/Startup.h"
#include "platform/application/Application.h"
#include "platform/application/ProgramEnd.h"

int main(int argc, char** argv)
{
    RegisterPictures();
    TApplication& app = StartApplication(argc, argv);
    CreateWindows(app);
    ShowMainWindow();
    app.exec();
    ExitProgram();
}
