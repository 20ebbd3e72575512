// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit2/Unit2.h"
#include "ui_Unit2.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/pictures/PixelArt.h"
#include "platform/windows/WindowSystem.h"
#include "ui/pictures/Pictures.h"

#include <QCloseEvent>
#include <QShowEvent>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TAboutBox>())
{
    // Read out when it opens, as a dialog, with all its texts; marked before
    // its description is applied, which makes Qt ask for its interface.
    AnnounceAsDialog(*this);
    ui->setupUi(this);

    // A dialog of the main window (About1Click keeps it above it), with no
    // icon in its title bar, closed by Alt+F4 with or without a window manager.
    SetDialogFrame(*this, DialogIcon::None);
    CloseOnAltF4(*this);
    // Closing the about box hides it; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The Earth stays as sharp on a denser screen as it is at 96 dpi.
    KeepStretchedPictureCrisp(*ui->ProgramIcon);

    Loaded();

    connect(ui->OKButton, &QAbstractButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::ShowOver(QWidget& opener)
{
    opener_ = &opener;
    KeepAboveOwner(*this, opener);
    showNormal();
    activateWindow();
    opener.setEnabled(false);
}

void TAboutBox::GiveBackOpener()
{
    if (opener_)
        opener_->setEnabled(true);
}

void TAboutBox::OKButtonClick()
{
    hide();
    GiveBackOpener();
}

void TAboutBox::FormClose(QObject* /*Sender*/)
{
    GiveBackOpener();
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    FormClose(this);
    event->accept();
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Before the first frame: the label scales the picture to its own size
    // when it paints.
    if (ui->ProgramIcon->pixmap().isNull())
        ui->ProgramIcon->setPixmap(EarthPicture());
    TForm::showEvent(event);
}
