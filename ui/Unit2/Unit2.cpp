// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Unit2/Unit2.h"

#include "platform/Accessibility.h"
#include "ui/Unit1/Unit1.h"
#include "ui/pictures/Pictures.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>
#include <QShowEvent>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : TForm(parent)
{
    ui.setupUi(this);
    // Read out when it opens, as a dialog, with all its texts.
    AnnounceAsDialog(*this);

    // A dialog frame: title and close box, no minimise or maximise box, no
    // resizing (Loaded fixes the client area), no task-bar entry of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // A dialog frame shows no icon, but Qt hands every window the application's
    // icon unless it has one of its own: an empty one leaves the place blank.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));
    // Closing the about box hides it; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    // A window manager takes Alt+F4 itself and asks the window to close;
    // without one the keys reach the box, which asks the same.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);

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
