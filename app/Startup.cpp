#include "app/Startup.h"

#include "platform/Application.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

void CreateWindows(TApplication& app)
{
    // The constructor runs FormCreate, which looks at neither global, so Form1
    // can be set once the window is built; AboutBox is not set yet then.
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
