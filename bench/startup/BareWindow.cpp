// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of a start-up: a bare Qt Widgets window of the main window's
// size, built and ended the same way as the program's probe. With --label it
// also shows one line of text in the default font, so that the font system's
// own start (fontconfig, one font engine) is in the floor too. With
// --controls it holds the main window's controls and menus as plain Qt
// widgets in Qt's default font and look, with no pictures and no about box:
// what Qt itself costs for a window like ours, so that the rest of a
// start-up is what the program adds.

#include "IdleProbe.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

namespace {

template <typename Widget>
Widget* Place(QWidget* parent, int left, int top, int width, int height, const QString& text = {})
{
    auto* widget = new Widget(parent);
    widget->setGeometry(left, top, width, height);
    if constexpr (requires { widget->setText(text); })
        if (!text.isEmpty())
            widget->setText(text);
    return widget;
}

// The main window's controls, at their places, as plain Qt widgets.
void AddControls(QMainWindow& window)
{
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    Place<QLabel>(client, 16, 16, 144, 18, QStringLiteral("Inserisci il numero:"));
    Place<QLabel>(client, 16, 56, 127, 18, QStringLiteral("Inserisci la base:"));
    Place<QLabel>(client, 40, 192, 145, 39);
    Place<QLabel>(client, 32, 144, 73, 17, QStringLiteral("Risultato:"));
    Place<QToolButton>(client, 376, 248, 81, 25, QStringLiteral("&Close"));
    Place<QLineEdit>(client, 184, 16, 113, 21)->setFocus();
    Place<QPushButton>(client, 200, 248, 75, 25, QStringLiteral("&Esegui"))->setDefault(true);
    Place<QRadioButton>(client, 352, 88, 129, 17, QStringLiteral("da Base 10 a Base n"))->setChecked(true);
    Place<QRadioButton>(client, 352, 112, 129, 25, QStringLiteral("da Base n a Base 10"));
    Place<QPushButton>(client, 288, 248, 75, 25, QStringLiteral("&Refresh"));
    auto* bases = Place<QComboBox>(client, 184, 56, 113, 21);
    bases->setEditable(true);
    for (int base = 11; base <= 36; ++base)
        bases->addItem(QString::number(base));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&file"));
    for (const char* item : {"&esegui", "&refresh", "&close"})
        file->addAction(QString::fromLatin1(item));
    window.menuBar()->addMenu(QStringLiteral("&?"))->addAction(QStringLiteral("&about..."));
    auto* popup = new QMenu(&window);
    for (const char* item : {"&Esegui", "&Refresh", "&Close", "&About..."})
        popup->addAction(QString::fromLatin1(item));
}

} // namespace

int main(int argc, char** argv)
{
    startup_probe::ParseArguments(argc, argv);
    startup_probe::Phase("main");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    startup_probe::Phase("application object");
    bool label = false, controls = false;
    for (int i = 1; i < argc; ++i) {
        label = label || QByteArray(argv[i]) == "--label";
        controls = controls || QByteArray(argv[i]) == "--controls";
    }
    QMainWindow mainWindow;
    QWidget bareWindow;
    QWidget& window = controls ? static_cast<QWidget&>(mainWindow) : bareWindow;
    window.resize(518, 288);
    window.setWindowTitle(QStringLiteral("Cambiabasi"));
    if (controls) {
        AddControls(mainWindow);
    } else if (label) {
        auto* text = new QLabel(QStringLiteral("Inserisci il numero:"), &window);
        text->move(16, 16);
    }
    startup_probe::Phase("windows created");
    startup_probe::IdleProbe probe(&window);
    window.show();
    window.activateWindow();
    startup_probe::Phase("main window shown");
    return app.exec();
}
