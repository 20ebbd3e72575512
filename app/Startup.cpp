#include "app/Startup.h"

#include "platform/Application.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

// Outside any namespace, as Q_INIT_RESOURCE requires.
void RegisterPictures()
{
    Q_INIT_RESOURCE(pictures);
}

void CreateWindows(TApplication& app)
{
    // Form1 is set before its FormCreate could look at it: the constructor
    // runs FormCreate, which does not use AboutBox (not yet set).
    Form1 = new TForm1;
    app.setMainWindow(Form1);
    AboutBox = new TAboutBox;
}

void ShowMainWindow()
{
    Form1->showNormal();
    Form1->raise();
    Form1->activateWindow();
}
