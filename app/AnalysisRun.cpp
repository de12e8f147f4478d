// The analysis run: the selection dialog, the working folder, the selection file, the
// workbook run in the spreadsheet application and the completion message.
#include <windows.h>

#include "app/Form1.h"
#include "catalogue/CityForm.h"
#include "catalogue/MainVars.h"
#include "forms/core/Application.h"
#include "forms/dialogs/Dialogs.h"
#include "forms/services/Screen.h"
#include "handoff/FileSystem.h"
#include "handoff/RunLock.h"
#include "handoff/SelectionFile.h"
#include "handoff/Workbook.h"
#include "runtime/AnsiCodec.h"
#include "runtime/PathParts.h"
#include "runtime/ScopeExit.h"

namespace {
constexpr UINT KeepPlace = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

// The workbook reads the folders from the selection file in the ANSI code page; a name
// written there with a stand-in character would send its results somewhere else.
bool FolderReadable(const std::wstring& folder, const std::wstring& advice) {
    if (AnsiHoldsExactly(folder)) return true;
    MessageDlg(L"フォルダー「" + folder +
                   L"」の名前には、分析で読み取れない文字が含まれています。" + advice,
               TMsgDlgType::mtWarning, mbOK);
    return false;
}

// Another run of this program folder holds the lock, or the workbook is still open in the
// spreadsheet application: that run is left alone, and nothing is written or launched.
bool WorkbookInUse(const Main::TRunLock& lock) {
    return !lock.Held() || Main::RunnableWorkbookHeld(Main::SystemDir);
}

void WarnWorkbookInUse() {
    MessageDlg(L"分析用のブックが使用中です（別のウィンドウで実行中か、表計算ソフトで開かれた"
               L"ままです）。そちらを終えてから、もう一度実行して下さい。",
               TMsgDlgType::mtWarning, mbOK);
}
} // namespace

void TForm1::Button1Click(TObject*) {
    Main::SystemDir = Main::AppDir + L"\\System";
    // Looked at before the dialog, so that the user does not fill it in for nothing; the
    // lock itself is taken once the run is about to write.
    if (WorkbookInUse(Main::TRunLock(Main::SystemDir))) {
        WarnWorkbookInUse();
        return;
    }
    if (CityCalc::CityForm->ShowModal() == mrCancel) return;

    phase_ = TRunPhase::Asking;
    // However the run ends, a close asked for meanwhile is carried out once it is over.
    const TScopeExit closeAfterwards([this] {
        phase_ = TRunPhase::Idle;
        if (closeRequested_) Close();
    });
    MessageDlg(L"作業フォルダーを選択して下さい", TMsgDlgType::mtInformation, mbOK);
    if (CalledOff()) return;
    SaveDialog1->SetTitle(L"作業フォルダーの選択");
    SaveDialog1->SetFileName(L"Dummy.dat");
    SaveDialog1->SetFilter(L"*.*|*.*");
    if (!SaveDialog1->Execute() || CalledOff()) return;
    // Only the folder of the chosen path is used; the file itself is never touched.
    Main::SelectionPath = SaveDialog1->FileName();
    Main::WorkDir = FolderOf(Main::SelectionPath);

    if (!FolderReadable(Main::AppDir,
                        L"読み取れる文字だけを使った名前のフォルダーにプログラムを移して"
                        L"から、もう一度実行して下さい。") ||
        !FolderReadable(Main::WorkDir,
                        L"読み取れる文字だけを使った名前の作業フォルダーを選択して下さい。"))
        return;
    // Held until the run is over, and let go before a close asked for meanwhile.
    Main::TRunLock lock(Main::SystemDir);
    if (WorkbookInUse(lock)) {
        WarnWorkbookInUse();
        return;
    }
    Main::WriteSelectionFile();
    RunWorkbookBusy(lock);
}

bool TForm1::CalledOff() const {
    return closeRequested_ || Application->Terminated();
}

void TForm1::RunWorkbookBusy(Main::TRunLock& lock) {
    phase_ = TRunPhase::Busy;
    // An error leaves the busy state before it is reported, so that the program stays
    // usable; also one raised while the busy state is entered.
    TScopeExit idleAgain([this] { SetBusy(false); });
    SetBusy(true);

    Main::PrepareWorkbook();
    if (!FileExists(Main::SystemDir + L"\\" + Main::RunnableWorkbookName)) {
        MessageDlg(L"必要なファイルがないため計算を実行できません。", TMsgDlgType::mtWarning,
                   mbYes);
        idleAgain.Now();
        SetFormStyle(TFormStyle::StayOnTop);
        return;
    }
    const Main::TWorkbookRun run = Main::RunAndStoreWorkbook();
    if (run == Main::TWorkbookRun::StillHeld) {
        // The workbook and the selection file beside it stay for the application that
        // holds them; the close goes on once the user has read this.
        idleAgain.Now();
        MessageDlg(L"分析用のブックは、まだ表計算ソフトで開かれています。ブックは、表計算ソフトで"
                   L"閉じた後の次の実行で元に戻されます。",
                   TMsgDlgType::mtWarning, mbOK);
        return;
    }
    Main::DeleteSelectionFile();
    lock.Release();
    idleAgain.Now();
    if (run == Main::TWorkbookRun::Refused) {
        MessageDlg(L"表計算ソフトで分析用のブックを開けなかったため、資料は作成されませんでした。",
                   TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // The application ended (or the grace ran out) without the workbook ever being open.
    if (run == Main::TWorkbookRun::NeverOpened) {
        MessageDlg(L"表計算ソフトが分析用のブックを開かなかったため、資料は作成されませんでした。",
                   TMsgDlgType::mtWarning, mbOK);
        return;
    }

    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, KeepPlace);
    Application->SetTitle(L"情報");
    ShowMessage(L"資料の作成が終了しました。");
    SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, KeepPlace);
}

void TForm1::SetBusy(bool busy) {
    if (busy) {
        // The focus rests on the window itself while busy: the notice takes none, and
        // disabled buttons pass the focus on to nothing.
        if (HWND focus = GetFocus(); focus && IsChild(Handle(), focus)) ::SetFocus(Handle());
        Memo1->Show();
        // The system announces the window; the notice itself, its client object, is
        // announced too, so that a screen reader reads its text.
        NotifyWinEvent(EVENT_OBJECT_SHOW, Memo1->Handle(), OBJID_CLIENT, CHILDID_SELF);
    } else {
        Memo1->Hide();
    }
    for (TButton* button : {Button1, Button2, Button3, Button4})
        button->SetEnabled(!busy);
    if (!busy) SetActiveControl(Button1);
    Screen->SetCursor(busy ? crHourGlass : crDefault);
}
