// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Unit1: the main window. Its controls, texts, tab order and menus come from
// the form description Unit1.ui; TForm gives them the classic keys (Enter,
// access letters, arrows, the pop-up menu). What the window does is here:
//
//   Esegui  (BitBtn1, esegui2, E1)        the number field's text, BaseText and
//            the direction go to ConvertNumber; its message, if any, shows in
//            a modal dialog; then the result, if any, goes into Label3.
//   Refresh (BitBtn2, refresh2, Refresh1) empties the fields, direction back
//            to base 10 to base n, base "11", focus to the number field.
//   Close   (SpeedButton1, close2, Close1) asks, and ends the program on Yes.
//   the radio buttons                     the base list's tooltip follows the direction.
//   the base list                         BaseText follows what the user types or picks.
//
// BaseText is the window's one piece of state beside its controls: the base
// exactly as the user last typed or picked it, which the program's own
// changes to the list's text (Refresh) do not touch.

#include "platform/form/TForm.h"

#include <QString>

#include <memory>

namespace Ui {
class TForm1;
}

class TForm1 : public TForm {
    Q_OBJECT
    // Named like the controls, so that it can be read like them.
    Q_PROPERTY(QString BaseText MEMBER BaseText)

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

public slots:
    void BitBtn1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton1Click();
    void BitBtn2Click();
    void About1Click();
    void ComboBox1Change();
    void FormCreate();

private:
    // The controls and menus of the form description, made by its setupUi
    // (ui_Unit1.h, which only Unit1.cpp reads).
    const std::unique_ptr<Ui::TForm1> ui;

    QString BaseText;
};

extern TForm1* Form1;
