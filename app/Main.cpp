// Program start: the application object, the main window, then the message loop until
// the main window has been closed.
#include "app/Form1.h"
#include "catalogue/CityForm.h"
#include "forms/core/Application.h"
#include "forms/services/ErrorGuard.h"
#include "handoff/Host.h"

namespace {
// What the hand-off needs of the windows, handed to it here so that it does not depend on
// the forms layer.
void ConnectHandOff() {
    Main::InstallHost({
        .RegionName = [] { return CityCalc::CityForm->Edit1->Text(); },
        // The shell's own messages about the launch belong to the application window.
        .LaunchOwner = [] { return Application->Handle(); },
        // A session end is refused while the workbook is out, with a reason on the main
        // window.
        .BlockOwner = [] { return Main::Form1->Handle(); },
        .PumpMessage = [] { return Application->ProcessMessage(); },
        .CloseRequested = [] { return Main::Form1->CloseRequested(); },
    });
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TApplication application;
    // An error while the windows are built is reported, and the program ends.
    const bool started = Guard([] {
        Application->Initialize();
        Application->CreateForm(Main::Form1);
        // The selection dialog is created next, right after the main window; it stays hidden.
        Application->CreateForm(CityCalc::CityForm);
        ConnectHandOff();
    });
    if (!started) return 1;
    Guard([] { Application->Run(); });
    return 0;
}
