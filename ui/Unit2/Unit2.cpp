// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit2/Unit2.h"

#include "platform/Accessibility.h"
#include "platform/PixelArt.h"
#include "platform/WindowSystem.h"
#include "ui/Unit1/Unit1.h"
#include "ui/pictures/Pictures.h"

#include <QCloseEvent>
#include <QShowEvent>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : TForm(parent)
{
    ui.setupUi(this);
    // Read out when it opens, as a dialog, with all its texts.
    AnnounceAsDialog(*this);

    // A dialog of the main window (About1Click keeps it above it), with no
    // icon in its title bar, closed by Alt+F4 with or without a window manager.
    SetDialogFrame(*this, DialogIcon::None);
    CloseOnAltF4(*this);
    // Closing the about box hides it; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The Earth stays as sharp on a denser screen as it is at 96 dpi.
    KeepStretchedPictureCrisp(*ui.ProgramIcon);

    Loaded();

    // Pressing OK hands its modal result to the box before the handler runs;
    // the box is never modal, so nothing reads it.
    connect(ui.OKButton, &QAbstractButton::clicked, this, [this] { setModalResult(1); });
    connect(ui.OKButton, &QAbstractButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick()
{
    AboutBox->hide();
    Form1->setEnabled(true);
}

void TAboutBox::FormClose(QObject* /*Sender*/, TCloseAction& /*Action*/)
{
    Form1->setEnabled(true);
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    TCloseAction action = TCloseAction::caHide;
    FormClose(this, action);
    if (action == TCloseAction::caHide)
        event->accept();
    else
        event->ignore();
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Before the first frame: the label scales the picture to its own size
    // when it paints.
    if (ui.ProgramIcon->pixmap().isNull())
        ui.ProgramIcon->setPixmap(EarthPicture());
    TForm::showEvent(event);
}
