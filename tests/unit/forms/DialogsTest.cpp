// The message dialogs and the save dialog, answered from a timer inside their own loops.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "forms/core/Application.h"
#include "forms/core/Layout.h"
#include "forms/core/ModalResult.h"
#include "forms/dialogs/Dialogs.h"
#include "forms/dialogs/SaveDialog.h"
#include "forms/services/WorkArea.h"
#include "runtime/Exception.h"
#include "tests/support/Windows.h"
#include "tests/unit/forms/ListForm.h"

namespace {
// The text must match the caption in full, including the mnemonic, as in はい(&Y). Gives null when
// no button has it.
HWND ButtonWithText(HWND dialog, const std::wstring& text) {
    const std::vector<HWND> buttons = ChildrenOf(dialog, L"Button", text.c_str());
    return buttons.empty() ? nullptr : buttons.front();
}

// The type of a static control is a number in the low style bits, not a flag, so it is masked out
// and compared whole. A control that is hidden or holds no image does not count.
bool HasIcon(HWND dialog) {
    return FirstChild(dialog, [](HWND h) {
               return ClassOf(h) == L"Static" &&
                      (GetWindowLongPtrW(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                      IsWindowVisible(h) && SendMessageW(h, STM_GETICON, 0, 0) != 0;
           }) != nullptr;
}

// Compares doubled centres, which avoids halving: a dialog 301 wide at 809 on a screen 1920 wide
// gives 809 + 1110 = 1919, within the 1 allowed. It measures against the whole screen, not the
// work area.
bool Centred(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    return std::abs(r.left + r.right - GetSystemMetrics(SM_CXSCREEN)) <= 1 &&
           std::abs(r.top + r.bottom - GetSystemMetrics(SM_CYSCREEN)) <= 1;
}

// Runs `answer` on the first visible dialog of this thread once it is up.
std::function<void(HWND)> pendingAnswer;
// Call this before opening the dialog, whose modal loop keeps the test from going on until it
// closes. That loop dispatches the timer, and the callback acts from inside it. The callback
// cannot capture, so the answer waits in pendingAnswer, which holds one at a time.
void AnswerNextDialog(std::function<void(HWND)> answer) {
    pendingAnswer = std::move(answer);
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        // #32770 is the window class of the system's dialogs. The thread check leaves out dialogs
        // that belong to other threads of the process.
        const std::vector<HWND> dialogs = TopLevelWindows(GetCurrentProcessId(), [](HWND hwnd) {
            return ClassOf(hwnd) == L"#32770" &&
                   GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
        });
        const HWND dialog = dialogs.empty() ? nullptr : dialogs.front();
        // The timer is left running here, so it looks again 50 milliseconds later until the dialog
        // is up.
        if (!dialog || !pendingAnswer) return;
        // The timer and the pending answer go before the answer runs: the answer sends messages
        // and may close the dialog, and a further tick must not run it twice.
        KillTimer(nullptr, id);
        auto answer = std::move(pendingAnswer);
        pendingAnswer = nullptr;
        answer(dialog);
    });
}

// The title set here is what the plain message box and the error report are expected to carry as
// their caption.
class DialogsTest : public testing::Test {
protected:
    void SetUp() override {
        app.Initialize();
        app.SetTitle(L"Brisanta");
    }
    TApplication app;
};
} // namespace

TEST_F(DialogsTest, InformationAndWarningCarryTheirCaptionsIconsAndButtons) {
    const struct {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        const wchar_t* caption;
        const wchar_t* button;
        int result;
    } cases[] = {
        {TMsgDlgType::mtInformation, mbOK, L"情報", L"OK", mrOk},
        {TMsgDlgType::mtWarning, mbYes, L"警告", L"はい(&Y)", mrYes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button);
        bool checked = false;
        AnswerNextDialog([&](HWND dialog) {
            EXPECT_EQ(WindowText(dialog), c.caption);
            EXPECT_TRUE(Centred(dialog));
            HWND button = ButtonWithText(dialog, c.button);
            ASSERT_NE(button, nullptr);
            // Shows that the answer got this far; without it, expectations inside a callback that
            // never ran would pass unnoticed.
            checked = true;
            // The click closes the dialog and ends its loop, and only then does MessageDlg return
            // with the button's result.
            SendMessageW(button, BM_CLICK, 0, 0);
        });
        EXPECT_EQ(MessageDlg(L"作業フォルダーを選択して下さい", c.type, c.buttons), c.result);
        EXPECT_TRUE(checked);
    }
}

TEST_F(DialogsTest, PlainMessageBoxHasTheTitleAndNoIcon) {
    bool checked = false;
    AnswerNextDialog([&](HWND dialog) {
        EXPECT_EQ(WindowText(dialog), L"Brisanta");
        EXPECT_FALSE(HasIcon(dialog));
        EXPECT_TRUE(Centred(dialog));
        // The message is looked for as the text of a child window, so it has to be shown whole and
        // unchanged.
        EXPECT_NE(FirstChild(dialog,
                             [](HWND h) { return WindowText(h) == L"資料の作成が終了しました。"; }),
                  nullptr);
        checked = true;
        SendMessageW(ButtonWithText(dialog, L"OK"), BM_CLICK, 0, 0);
    });
    ShowMessage(L"資料の作成が終了しました。");
    EXPECT_TRUE(checked);
}

TEST_F(DialogsTest, ErrorReportShowsTheMessageWithItsFullStopAndTheErrorIcon) {
    bool checked = false;
    AnswerNextDialog([&](HWND dialog) {
        EXPECT_EQ(WindowText(dialog), L"Brisanta");
        EXPECT_TRUE(HasIcon(dialog));
        EXPECT_TRUE(Centred(dialog));
        // The report adds the full stop: the exception says "boom" and the dialog shows "boom.".
        EXPECT_NE(FirstChild(dialog, [](HWND h) { return WindowText(h) == L"boom."; }), nullptr);
        checked = true;
        SendMessageW(ButtonWithText(dialog, L"OK"), BM_CLICK, 0, 0);
    });
    // Nothing is thrown; the handler is called directly and returns once the report has been
    // answered.
    app.HandleException(Exception(L"boom"));
    EXPECT_TRUE(checked);
}

// A main form that has its window but does not show owns no report: a report owned by a
// hidden window would show without the program's other windows being disabled.
TEST_F(DialogsTest, AnErrorReportIsOwnedByTheMainFormOnlyWhileItShows) {
    TListForm* form = nullptr;
    app.CreateForm(form);
    // Makes sure the window exists before the hidden case, so that visibility is the only
    // difference between the two rounds.
    ASSERT_NE(form->Handle(), nullptr);
    // Hidden comes first because the form, once shown, stays shown.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        if (shown) form->Show();
        HWND owner = nullptr;
        AnswerNextDialog([&](HWND dialog) {
            // Read while the dialog is open, as its window is gone by the time HandleException
            // returns.
            owner = GetWindow(dialog, GW_OWNER);
            SendMessageW(ButtonWithText(dialog, L"OK"), BM_CLICK, 0, 0);
        });
        app.HandleException(Exception(L"boom"));
        EXPECT_EQ(owner, shown ? form->Handle() : app.Handle());
    }
}

// A second monitor to the right of the primary one, with a taskbar along its bottom, that
// the stand-in monitor functions say holds every window.
constexpr RECT SecondMonitor{1920, 0, 3200, 1024};
// The taskbar takes the lowest 40 pixels, so the vertical sum to match is 984 and not the
// monitor's 1024, which tells the two apart. The horizontal sum is 1920 + 3200 = 5120.
constexpr RECT SecondWorkArea{1920, 0, 3200, 984};
const HMONITOR SecondMonitorHandle = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x5EC0));
// Lives outside the test because the replaced function is a lambda without captures.
HWND askedAbout = nullptr;

TEST_F(DialogsTest, EveryMessageIsCentredOnTheWorkAreaOfTheMonitorThatHoldsItsOwner) {
    TMonitorFunctions second;
    second.MonitorFromWindow = [](HWND hwnd, DWORD) {
        askedAbout = hwnd;
        return SecondMonitorHandle;
    };
    second.GetMonitorInfoW = [](HMONITOR monitor, LPMONITORINFO info) -> BOOL {
        // Any other monitor is refused, so a dialog can learn this work area only through the
        // handle returned above.
        if (monitor != SecondMonitorHandle) return FALSE;
        info->rcMonitor = SecondMonitor;
        info->rcWork = SecondWorkArea;
        info->dwFlags = 0;
        return TRUE;
    };
    // Must stay alive until the last message has been shown, since each one looks up its monitor
    // anew.
    const TMonitorFunctionsScope twoMonitors(second);
    const struct {
        const wchar_t* what;
        std::function<void()> show;
    } messages[] = {
        {L"task dialog",
         [] { MessageDlg(L"作業フォルダーを選択して下さい", TMsgDlgType::mtInformation, mbOK); }},
        {L"plain message box", [] { ShowMessage(L"資料の作成が終了しました。"); }},
        {L"error report", [this] { app.HandleException(Exception(L"boom")); }},
    };
    for (const auto& message : messages) {
        SCOPED_TRACE(testing::Message() << message.what);
        // Cleared for every message, so that an answer left by the one before cannot satisfy the
        // check of the owner.
        askedAbout = nullptr;
        bool checked = false;
        AnswerNextDialog([&](HWND dialog) {
            RECT r;
            GetWindowRect(dialog, &r);
            EXPECT_EQ(askedAbout, app.DialogOwner());
            EXPECT_NEAR(r.left + r.right, SecondWorkArea.left + SecondWorkArea.right, 1);
            EXPECT_NEAR(r.top + r.bottom, SecondWorkArea.top + SecondWorkArea.bottom, 1);
            checked = true;
            SendMessageW(ButtonWithText(dialog, L"OK"), BM_CLICK, 0, 0);
        });
        message.show();
        EXPECT_TRUE(checked);
    }
}

TEST_F(DialogsTest, SaveDialogReturnsTheChosenPathOrCancel) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so the name can follow directly.
    const std::wstring chosen = std::wstring(temp) + L"Dummy.dat";

    TSaveDialog dialog;
    const TLayoutRow row{.Name = L"SaveDialog1",
                         .Kind = L"TSaveDialog",
                         .Options = ofHideReadOnly | ofNoNetworkButton};
    dialog.ApplyLayout(row);
    dialog.SetTitle(L"作業フォルダーの選択");
    dialog.SetFilter(L"*.*|*.*");
    dialog.SetFileName(L"Dummy.dat");

    bool checked = false;
    AnswerNextDialog([&](HWND box) {
        EXPECT_EQ(WindowText(box), L"作業フォルダーの選択");
        const HWND readOnly = GetDlgItem(box, 1040);
        // Passes both when the box has no such control and when it has one that is hidden.
        EXPECT_TRUE(!readOnly || !IsWindowVisible(readOnly));
        const HWND edit = FirstChild(box, [](HWND h) {
            // The edit is recognised by the identifier of its parent's parent, which sets it apart
            // from other edits in the box.
            return ClassOf(h) == L"Edit" && GetDlgCtrlID(GetParent(GetParent(h))) == 1148;
        });
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(WindowText(edit), L"Dummy.dat");
        // Replaces the suggested name with a full path, so the result below can only come from
        // what was entered in the box.
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(chosen.c_str()));
        const HWND ok = FirstChild(
            box, [](HWND h) { return ClassOf(h) == L"Button" && GetDlgCtrlID(h) == IDOK; });
        checked = true;
        // Posted, so this callback returns to the dialog's loop before the box starts to handle
        // the click and close.
        PostMessageW(ok, BM_CLICK, 0, 0);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.FileName(), chosen);

    // Sends the command of the Cancel button without having to find it; the same dialog object
    // serves a second time.
    AnswerNextDialog([](HWND box) { PostMessageW(box, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(dialog.Execute());
}
