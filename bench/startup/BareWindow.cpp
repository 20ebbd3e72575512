// The floor of a start-up: a bare Qt Widgets window of the main window's
// size, built and ended the same way as the program's probe. With --label it
// also shows one line of text in the default font, so that the font system's
// own start (fontconfig, one font engine) is in the floor too.

#include "IdleProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    startup_probe::ParseArguments(argc, argv);
    startup_probe::Phase("main");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    startup_probe::Phase("application object");
    QWidget window;
    window.resize(518, 288);
    window.setWindowTitle(QStringLiteral("Cambiabasi"));
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--label") {
            auto* label = new QLabel(QStringLiteral("Inserisci il numero:"), &window);
            label->move(16, 16);
        }
    }
    startup_probe::Phase("windows created");
    startup_probe::IdleProbe probe(&window);
    window.show();
    window.activateWindow();
    startup_probe::Phase("main window shown");
    return app.exec();
}
