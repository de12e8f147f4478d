// Program start: the application object, the main window, then the message loop until
// the main window has been closed.
#include "app/Form1.h"
#include "catalogue/CityForm.h"
#include "forms/Application.h"
#include "handoff/SelectionFile.h"
#include "handoff/WorkbookWait.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TApplication application;
    Application->Initialize();
    Application->CreateForm(Main::Form1);
    // The selection dialog is created next, right after the main window; it stays hidden.
    Application->CreateForm(CityCalc::CityForm);
    Main::RegionNameField = [] { return CityCalc::CityForm->Edit1->Text(); };
    Main::CloseRequested = [] { return Main::Form1->CloseRequested(); };
    Application->Run();
    return 0;
}
