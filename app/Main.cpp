// Program start: the application object, the main window, then the message loop until
// the main window has been closed.
#include "app/Form1.h"
#include "forms/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TApplication application;
    Application->Initialize();
    Application->CreateForm(Main::Form1);
    // The selection dialog is created next, right after the main window.
    Application->Run();
    return 0;
}
