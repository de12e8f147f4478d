#include "app/Form1.h"

#include <windows.h>

#include "catalogue/MainVars.h"
#include "forms/core/Application.h"
#include "handoff/RunLock.h"
#include "handoff/SelectionFile.h"
#include "handoff/ShutdownBlock.h"
#include "handoff/Workbook.h"
#include "resources/Form1Layout.h"
#include "runtime/PathParts.h"

namespace Main {
TForm1* Form1 = nullptr;
}

TForm1::TForm1() : TForm(Form1Layout) {
    Declare(Button1, L"Button1");
    Declare(Button2, L"Button2");
    Declare(Button3, L"Button3");
    Declare(Button4, L"Button4");
    Declare(Image1, L"Image1");
    Declare(Image2, L"Image2");
    Declare(Image3, L"Image3");
    Declare(SaveDialog1, L"SaveDialog1");
    Declare(Memo1, L"Memo1");
    Declare(GroupBox1, L"GroupBox1");
    Declare(Label3, L"Label3");
    Handler(L"Button1Click", &TForm1::Button1Click);
    Handler(L"Button2Click", &TForm1::Button2Click);
    Handler(L"Button3Click", &TForm1::Button3Click);
    Handler(L"Button4Click", &TForm1::Button4Click);
    Handler(L"FormCreate", &TForm1::FormCreate);
    Handler(L"FormCloseQuery", &TForm1::FormCloseQuery);
}

void TForm1::FormCreate(TObject*) {
    Main::AppDir = FolderOf(TApplication::ExeName());
    // The notice only shows while busy: it takes no typing and no focus by the keyboard.
    Memo1->SetReadOnly(true);
    Memo1->SetTabStop(false);
    Memo1->Hide();
}

// The manuals are named relative to the program folder, whatever the current directory.
void TForm1::Button2Click(TObject*) {
    ShellExecuteW(Handle(), L"open", L"manual\\基本編(操作マニュアル).pdf", nullptr,
                  Main::AppDir.c_str(), SW_SHOW);
}

void TForm1::Button3Click(TObject*) {
    ShellExecuteW(Handle(), L"open", L"manual\\詳細編(副読本).pdf", nullptr, Main::AppDir.c_str(),
                  SW_SHOW);
}

void TForm1::Button4Click(TObject*) {
    Close();
}

// A selection file left behind by an interrupted run is removed, and the close goes on.
// While the workbook runs, the close waits until the run is over, so that the selection
// file stays beside the workbook that reads it, and the session may not end while the
// workbook is out; a session end refused so is no close. A close while the run still asks
// for the working folder cancels the question and the run with it.
void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
    const bool sessionEnd = Application->QueryingEndSession();
    if (phase_ == TRunPhase::Busy && (!sessionEnd || Main::TShutdownBlock::Active())) {
        if (!sessionEnd) closeRequested_ = true;
        CanClose = false;
        return;
    }
    if (phase_ == TRunPhase::Asking && !sessionEnd) {
        closeRequested_ = true;
        Application->CancelDialogs();
        CanClose = false;
        return;
    }
    // Not DeleteSelectionFile: SystemDir is set only when a run starts, and before the
    // first run it would name "\SelectedCity.dat" at the root of the drive. The file is
    // another run's while that run goes on or its workbook is still open.
    const std::wstring systemDir = Main::AppDir + L"\\System";
    if (Main::TRunLock::Free(systemDir) && !Main::RunnableWorkbookHeld(systemDir))
        Main::DeleteSelectionFileIn(systemDir);
}
