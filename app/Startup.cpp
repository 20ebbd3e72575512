// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Startup.h"

#include "platform/application/Application.h"
#include "platform/text/Fonts.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

void CreateWindows(TApplication& app)
{
    // Everything the program draws is in the form font, including what Qt
    // makes without asking (tooltips, the first layout of every text field,
    // which Qt does in the default font before the field has its own). Left
    // at the desktop's default, that first layout alone has fontconfig sort
    // every installed font to resolve a family nothing shows.
    QApplication::setFont(FormFont());
    // The constructor runs FormCreate, which looks at neither global, so Form1
    // can be set once the window is built; AboutBox is not set yet then.
    Form1 = new TForm1;
    app.setMainWindow(Form1);
    AboutBox = new TAboutBox;
}

void ShowMainWindow()
{
    Form1->showNormal();
    Form1->raise();
    Form1->activateWindow();
}
