// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Unit2: the about box. Its texts and layout come from the form description
// Unit2.ui; the window is created once at start-up, hidden, and only ever
// shown and hidden again, so it keeps its place and its focused control
// between showings. Its picture, the Earth, is decoded at the first showing
// rather than at start-up: most runs never open the box.
//
// It is not a modal dialog: ShowOver shows it over the window whose About
// command opened it and disables that window by hand, and both ways out give
// that window back:
//
//   OK      (click, Enter anywhere in the box, Space on OK)  OKButtonClick
//           hides the box and enables the window that opened it.
//   frame   (close box, Close in the system menu, Alt+F4)     FormClose
//           enables that window; the frame then hides the box.
//
// So the opening window is disabled exactly while the about box is visible.
// Esc does nothing here: the box has no cancel button.

#include "platform/form/TForm.h"

#include <QPointer>

#include <memory>

namespace Ui {
class TAboutBox;
}

class QCloseEvent;

class TAboutBox : public TForm {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Shows the box above opener (centred the first time, where it was left
    // after that), active, and disables opener until the box is left.
    void ShowOver(QWidget& opener);

public slots:
    void OKButtonClick();

public:
    // The close handler: the box is always hidden, never kept open.
    void FormClose(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void GiveBackOpener();

    // The texts and controls of the form description, made by its setupUi
    // (ui_Unit2.h, which only Unit2.cpp reads).
    const std::unique_ptr<Ui::TAboutBox> ui;

    QPointer<QWidget> opener_;
};

extern TAboutBox* AboutBox;
