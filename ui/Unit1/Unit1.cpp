// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit1/Unit1.h"
#include "ui_Unit1.h"

#include "conversion/BaseConversion.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/accessibility/HeldInput.h"
#include "platform/application/BusyCursor.h"
#include "platform/application/ProgramEnd.h"
#include "platform/form/MessageDialog.h"
#include "platform/text/AnsiText.h"
#include "platform/text/Fonts.h"
#include "ui/Unit1/DigitCount.h"
#include "ui/Unit2/Unit2.h"
#include "ui/pictures/Pictures.h"

#include <QPointer>

#include <new>
#include <optional>
#include <string>
#include <utility>

TForm1* Form1 = nullptr;

namespace {
const QString kInitialBase = QStringLiteral("11");
// From this length on a conversion can take a noticeable time (a million
// base-36 digits take about a sixth of a second): the busy cursor shows and
// the conversion runs beside the window, which stays drawn and answering.
// Shorter ones run on the spot, as fast as ever.
constexpr qsizetype kLongNumber = 100'000;
} // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    RegisterPictures();
    ui->setupUi(this);

    // Pixel heights of the design's fonts, which a form description in points
    // cannot state exactly (16 and 35 pixels are not whole points).
    const QFont prompt = GaramondFont(16, true, true);
    ui->Label1->setFont(prompt);
    ui->Label2->setFont(prompt);
    ui->Label4->setFont(prompt);
    ui->Label3->setFont(GaramondFont(35, false, false));
    // The result is digits and capitals: lining figures keep it one height.
    ui->Label3->setLiningFigures(true);
    // A long result is read and copied from the label itself, and read whole
    // in its tooltip, which counts its digits.
    ui->Label3->setSelectable(true);
    ui->Label3->setDigitCountWords(DigitCount);
    // A result has to be heard wherever the focus is (see AnnounceStatus).
    ExposeAsStatus(*ui->Label3, QStringLiteral("Nessun risultato"));

    setPopupMenu(ui->PopupMenu1);
    Loaded();

    // A command asked for while a long conversion works (by assistive
    // technology, which reaches the buttons and menus without input) runs
    // once the conversion is done, in turn with the input that waited.
    const auto held = [this](void (TForm1::*command)()) {
        return [form = QPointer<TForm1>(this), command] {
            RunWhenFree([form, command] {
                if (form)
                    (form->*command)();
            });
        };
    };
    connect(ui->BitBtn1, &QAbstractButton::clicked, this, held(&TForm1::BitBtn1Click));
    connect(ui->esegui2, &QAction::triggered, this, held(&TForm1::BitBtn1Click));
    connect(ui->E1, &QAction::triggered, this, held(&TForm1::BitBtn1Click));
    connect(ui->BitBtn2, &QAbstractButton::clicked, this, held(&TForm1::BitBtn2Click));
    connect(ui->refresh2, &QAction::triggered, this, held(&TForm1::BitBtn2Click));
    connect(ui->Refresh1, &QAction::triggered, this, held(&TForm1::BitBtn2Click));
    connect(ui->SpeedButton1, &QAbstractButton::clicked, this, held(&TForm1::SpeedButton1Click));
    connect(ui->close2, &QAction::triggered, this, held(&TForm1::SpeedButton1Click));
    connect(ui->Close1, &QAction::triggered, this, held(&TForm1::SpeedButton1Click));
    connect(ui->about2, &QAction::triggered, this, held(&TForm1::About1Click));
    connect(ui->About1, &QAction::triggered, this, held(&TForm1::About1Click));
    connect(ui->RadioButton1, &TRadioButton::Click, this, &TForm1::RadioButton1Click);
    connect(ui->RadioButton2, &TRadioButton::Click, this, &TForm1::RadioButton2Click);
    connect(ui->ComboBox1, &TComboBox::Change, this, &TForm1::ComboBox1Change);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    BaseText = kInitialBase;
}

void TForm1::BitBtn1Click()
{
    const ConversionMode mode =
        ui->RadioButton1->isChecked() ? ConversionMode::DecimalToBase : ConversionMode::BaseToDecimal;
    BusyCursor busy(ui->Edit1->text().size() >= kLongNumber);
    // Put back should memory run out once the label has a new result (its
    // announcement, its drawing).
    const QString previous = ui->Label3->text();
    const MessageSink showMessage = [&busy](DialogKind kind, std::string_view text) {
        busy.end();
        ShowMessageDialog(FromAnsi(text), kind, {DialogButton::Ok});
    };
    try {
        const std::string number = ToAnsi(ui->Edit1->text());
        const std::string base = ToAnsi(BaseText);
        std::optional<std::string> result;
        if (busy.shown()) {
            // The window goes on meanwhile; the message, which the conversion
            // gives before its outcome, is shown once it is done, as it would
            // have been during it.
            std::optional<std::pair<DialogKind, std::string>> message;
            BusyCursor::RunBeside([&] {
                result = ConvertNumber(number, base, mode, [&message](DialogKind kind, std::string_view text) {
                    message.emplace(kind, std::string(text));
                });
            });
            if (message)
                showMessage(message->first, message->second);
        } else {
            result = ConvertNumber(number, base, mode, showMessage);
        }
        if (result) {
            const QString shown = FromAnsi(*result);
            result.reset();
            const QRect before = ui->Label3->geometry();
            ui->Label3->setText(shown);
            AnnounceStatus(*ui->Label3);
            // Input that came during a long conversion is handled after it;
            // the result is on the screen first.
            if (busy.shown())
                ui->Label3->parentWidget()->repaint(before | ui->Label3->geometry());
        }
    } catch (const std::bad_alloc&) {
        // The number stays in its field and the last result in the label.
        if (ui->Label3->text() != previous)
            ui->Label3->setText(previous);
        busy.end();
        ShowMessageDialog(FromAnsi(Messages::NotEnoughMemory), DialogKind::Error, {DialogButton::Ok});
    }
}

void TForm1::BitBtn2Click()
{
    ui->Edit1->setText(QString());
    BaseText = kInitialBase;
    ui->Label3->setText(QString());
    // Runs RadioButton1Click only if RadioButton1 was unchecked.
    ui->RadioButton1->setChecked(true);
    ui->ComboBox1->setText(kInitialBase);
    ui->Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::SpeedButton1Click()
{
    const DialogButton answer = ShowMessageDialog(QStringLiteral("Vuoi veramente uscire?"), DialogKind::Confirmation,
                                                  {DialogButton::Yes, DialogButton::No, DialogButton::Cancel});
    if (answer == DialogButton::Yes)
        ExitProgram();
}

void TForm1::RadioButton1Click()
{
    ui->ComboBox1->setToolTip(QStringLiteral("Base alla quale convertire"));
}

void TForm1::RadioButton2Click()
{
    ui->ComboBox1->setToolTip(QStringLiteral("Base dalla quale convertire"));
}

void TForm1::ComboBox1Change()
{
    BaseText = ui->ComboBox1->currentText();
}

void TForm1::About1Click()
{
    // The about box is not modal: this window stays disabled until one of the
    // box's ways out enables it again.
    AboutBox->ShowOver(*this);
}
