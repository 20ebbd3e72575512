// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Unit2: the about box. Its texts and layout come from the form description
// Unit2.ui; the window is created once at start-up, hidden, and only ever
// shown and hidden again, so it keeps its place and its focused control
// between showings. Its picture, the Earth, is decoded at the first showing
// rather than at start-up: most runs never open the box.
//
// It is not a modal dialog: the main window's About command (TForm1::
// About1Click) shows it and then disables the main window by hand, and both
// ways out give the main window back:
//
//   OK      (click, Enter anywhere in the box, Space on OK)  OKButtonClick
//           hides the box and enables the main window.
//   frame   (close box, Close in the system menu, Alt+F4)     FormClose
//           enables the main window; the frame then hides the box.
//
// So the main window is disabled exactly while the about box is visible. Esc
// does nothing here: the box has no cancel button.

#include "platform/TForm.h"
#include "ui_Unit2.h"

class QCloseEvent;

// What the frame does with a form once its close handler has run: the two
// outcomes a form of this program can choose.
enum class TCloseAction { caNone, caHide };

class TAboutBox : public TForm {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    Ui::TAboutBox ui;

public slots:
    void OKButtonClick();

public:
    // The close handler: Action comes in as caHide and is left so.
    void FormClose(QObject* Sender, TCloseAction& Action);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern TAboutBox* AboutBox;
