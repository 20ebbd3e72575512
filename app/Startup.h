// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's start-up, in the order the program runs it:
//
//   TApplication& app = StartApplication(argc, argv);   // title, icon, signal bridge
//   CreateWindows(app);                                 // Form1 (its FormCreate runs), then AboutBox, hidden
//   ShowMainWindow();                                   // centred at its first showing, normal, active
//   app.exec();                                         // until a quit request
//   ExitProgram();                                      // never returns
//
// main() is exactly these steps; the lifecycle tests run the same steps in a
// driver of their own so they can act on the windows from inside the loop.

#include "ui/pictures/Pictures.h" // RegisterPictures(), before the application icon is loaded

class TApplication;

// Creates the main window (Form1), which becomes the application's main
// window, and then the about box (AboutBox); both stay hidden.
void CreateWindows(TApplication& app);

// Shows Form1 for the first time: centred (TForm does that at the first
// showing), in its normal state, and active. On an X server without a window
// manager nothing activates a window but the program itself.
void ShowMainWindow();
