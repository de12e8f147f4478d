// Forms built from a layout, run headless: structure, focus, closing, modal showing.
#include <gtest/gtest.h>

#include <objbase.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "forms/controls/Button.h"
#include "forms/core/Application.h"
#include "forms/core/Form.h"
#include "forms/services/Screen.h"
#include "runtime/ComScopeWin32.h"
#include "runtime/Exception.h"

namespace {
// The sizes 12 and 11 come back from the windows as lfHeight -12 and -11; a negative height in GDI
// means the character height without the internal leading.
const TFontSpec Small{L"ＭＳ Ｐゴシック", 12, SHIFTJIS_CHARSET};
const TFontSpec Latin{L"Calibri", 11, ANSI_CHARSET};

// The tab order is B, C, A while the rows run A, B, C, so a test can tell which of the two orders
// was followed. B is first in tab order but hidden, which makes the focus tests prove that hidden
// controls are skipped.
const TLayoutRow TestRows[] = {
    {.Name = L"ButtonA",
     .Kind = L"TButton",
     .Left = 10,
     .Top = 20,
     .Width = 100,
     .Height = 25,
     .Caption = L"ＯＫ",
     .TabOrder = 2,
     .OnClick = L"ButtonAClick",
     .ModalResult = mrOk},
    {.Name = L"ButtonB",
     .Kind = L"TButton",
     .Left = 10,
     .Top = 50,
     .Width = 100,
     .Height = 25,
     .Caption = L"B",
     .Font = &Latin,
     .TabOrder = 0,
     .Visible = false},
    {.Name = L"ButtonC",
     .Kind = L"TButton",
     .Left = 10,
     .Top = 80,
     .Width = 100,
     .Height = 25,
     .Caption = L"C",
     .TabOrder = 1,
     .OnClick = L"ButtonCClick",
     .Cancel = true},
};

// Events are tied to methods by these names; each must match a Handler call in the form's
// constructor, because a name on one side only is a build error.
const TFormLayout TestLayout{
    .ClassName = L"TTestForm",
    .Caption = L"テスト",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .Color = clMenuBar,
    .Font = Small,
    .OnCreate = L"FormCreate",
    .OnActivate = L"FormActivate",
    .OnCloseQuery = L"FormCloseQuery",
    .Controls = TestRows,
};

class TTestForm : public TForm {
public:
    TTestForm() : TForm(TestLayout) {
        Declare(ButtonA, L"ButtonA");
        Declare(ButtonB, L"ButtonB");
        Declare(ButtonC, L"ButtonC");
        Handler(L"ButtonAClick", &TTestForm::ButtonAClick);
        Handler(L"ButtonCClick", &TTestForm::ButtonCClick);
        Handler(L"FormCreate", &TTestForm::FormCreate);
        Handler(L"FormActivate", &TTestForm::FormActivate);
        Handler(L"FormCloseQuery", &TTestForm::FormCloseQuery);
    }
    TButton* ButtonA = nullptr;
    TButton* ButtonB = nullptr;
    TButton* ButtonC = nullptr;

    bool componentsWithoutWindowsAtCreate = false;
    int activations = 0;
    int closeQueries = 0;
    // Makes FormCloseQuery answer no; the tests switch it while the form is open.
    bool refuseClose = false;
    // Starts at -1, so that a click handler that never ran is not taken for one that saw a modal
    // result.
    int modalResultSeenByClick = -1;
    int cClicks = 0;
    // Run by ButtonC's handler after the click is counted. Besides raising errors, the tests use
    // it to run code inside a modal loop.
    std::function<void()> raiseOnC;
    bool raiseInCloseQuery = false;

    // Runs before any window exists: the declared pointers must be filled in already while the
    // handles are still null.
    void FormCreate(TObject*) {
        componentsWithoutWindowsAtCreate =
            ButtonA && ButtonB && ButtonC && !Handle() && !ButtonA->Handle() && !ButtonC->Handle();
    }
    void FormActivate(TObject*) { ++activations; }
    // The query is counted before it may raise, so closeQueries includes the queries that end in
    // an error.
    void FormCloseQuery(TObject*, bool& canClose) {
        ++closeQueries;
        if (raiseInCloseQuery) throw Exception(L"close query");
        canClose = !refuseClose;
    }
    // Keeps the value as it is during the click, which shows whether the button's modal result was
    // set before its handler ran.
    void ButtonAClick(TObject*) { modalResultSeenByClick = ModalResult; }
    void ButtonCClick(TObject*) {
        ++cClicks;
        if (raiseOnC) raiseOnC();
    }
};

class FormTest : public testing::Test {
protected:
    // Errors are collected in a list, where the tests can count and compare them. The handler is
    // in place before the form is created, so an error from its creation would land there too.
    void SetUp() override {
        app.Initialize();
        app.OnException = [this](const Exception& e) { errors.push_back(e.Message()); };
        app.CreateForm(form);
    }
    // Handles the messages a test left in the queue while the application object still exists, so
    // they do not reach the next test.
    void TearDown() override { app.ProcessMessages(); }

    TApplication app;
    TTestForm* form = nullptr;
    std::vector<std::wstring> errors;
};

// GetWindowRect answers in screen coordinates; mapping the rectangle as two points turns both
// corners into the parent's client coordinates, which is what the layout uses.
RECT ClientRectIn(HWND child, HWND parent) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A window that reports no font leaves the structure zeroed, so the comparisons of face and height
// then fail instead of reading garbage.
LOGFONTW FontOf(HWND hwnd) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf;
}
} // namespace

TEST_F(FormTest, BuildsWindowsFromTheLayoutAfterOnCreate) {
    EXPECT_TRUE(form->componentsWithoutWindowsAtCreate);
    ASSERT_TRUE(form->Handle() && form->ButtonA->Handle() && form->ButtonC->Handle());
    EXPECT_EQ(app.MainForm(), form);
    EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), app.Handle());

    RECT client;
    // A client rectangle starts at 0, 0, so right and bottom are the width and height of the
    // layout.
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    wchar_t text[64];
    GetWindowTextW(form->Handle(), text, 64);
    EXPECT_STREQ(text, L"テスト");
    const auto style = GetWindowLongPtrW(form->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

    const RECT c = ClientRectIn(form->ButtonC->Handle(), form->Handle());
    EXPECT_EQ(c.left, 10);
    EXPECT_EQ(c.top, 80);
    EXPECT_EQ(c.right - c.left, 100);
    EXPECT_EQ(c.bottom - c.top, 25);

    // A control without a font of its own takes the form's; one with its own keeps it.
    const LOGFONTW inherited = FontOf(form->ButtonA->Handle());
    EXPECT_STREQ(inherited.lfFaceName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(inherited.lfHeight, -12);
    EXPECT_EQ(inherited.lfCharSet, SHIFTJIS_CHARSET);

    // A hidden control gets its window when first shown, in its place among its siblings':
    // in front of the earlier one, behind the later one.
    EXPECT_EQ(form->ButtonB->Handle(), nullptr);
    // The caption changes while there is no window yet; the text read further down shows that the
    // window made by Show takes the new one.
    form->ButtonB->SetCaption(L"B2");
    form->ButtonB->Show();
    ASSERT_NE(form->ButtonB->Handle(), nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(form->ButtonB->Handle(), GWL_STYLE) & WS_VISIBLE);
    // GW_HWNDNEXT steps to the window below in the Z order, so from the top the buttons lie C, B,
    // A: the reverse of the rows.
    EXPECT_EQ(GetWindow(form->ButtonC->Handle(), GW_HWNDNEXT), form->ButtonB->Handle());
    EXPECT_EQ(GetWindow(form->ButtonB->Handle(), GW_HWNDNEXT), form->ButtonA->Handle());
    GetWindowTextW(form->ButtonB->Handle(), text, 64);
    EXPECT_STREQ(text, L"B2");
    const RECT b = ClientRectIn(form->ButtonB->Handle(), form->Handle());
    EXPECT_EQ(b.top, 50);
    const LOGFONTW own = FontOf(form->ButtonB->Handle());
    EXPECT_STREQ(own.lfFaceName, L"Calibri");
    EXPECT_EQ(own.lfHeight, -11);
    EXPECT_EQ(own.lfCharSet, ANSI_CHARSET);
}

TEST_F(FormTest, FirstActivationFocusesTheFirstVisibleControlInTabOrder) {
    form->Show();
    app.ProcessMessages();
    EXPECT_EQ(GetFocus(), form->ButtonC->Handle()); // B comes first but is hidden
    EXPECT_EQ(form->activations, 1);

    // C has tab order 1, so the next is A with 2. From A the search starts again at 0, where B is
    // passed over until it is shown.
    form->SelectNext(form->ButtonC, true, true);
    EXPECT_EQ(GetFocus(), form->ButtonA->Handle());
    form->SelectNext(form->ButtonA, true, true); // wraps round, skipping B
    EXPECT_EQ(GetFocus(), form->ButtonC->Handle());
    form->ButtonB->Show();
    form->SelectNext(form->ButtonA, true, true);
    EXPECT_EQ(GetFocus(), form->ButtonB->Handle());
}

TEST_F(FormTest, KeysThatTheButtonDoesNotWantGoToTheForm) {
    form->Show();
    app.ProcessMessages();
    // The key is posted so that it travels through the message loop like a typed one; sending it
    // would go straight to the window procedure. The target is read at each press, since the press
    // before may have moved the focus.
    auto press = [&](WPARAM key) {
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
        app.ProcessMessages();
    };
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), form->ButtonA->Handle());
    press(VK_ESCAPE); // the cancel button, wherever the focus is
    // The focus is on A here, so this click on C can only come from its Cancel setting.
    EXPECT_EQ(form->cClicks, 1);
    press(VK_RETURN); // the focused button
    EXPECT_EQ(form->modalResultSeenByClick, mrOk);
    EXPECT_EQ(form->cClicks, 1);
}

TEST_F(FormTest, EveryCloseRequestAsksOnCloseQuery) {
    form->Show();
    app.ProcessMessages();
    form->refuseClose = true;
    // The three ways to close each ask once: the window message, the system menu's command and the
    // method. The session query then makes four and, once allowed, five; none of them ends the
    // program yet.
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    form->Close();
    EXPECT_EQ(form->closeQueries, 3);
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
    form->refuseClose = false;
    // Agreeing to the session's end is only an answer, since another program may still refuse it;
    // the program ends with WM_ENDSESSION, as the next test shows.
    EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(form->closeQueries, 5);
    EXPECT_FALSE(app.Terminated());

    // Closing the main form ends the program.
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    app.Run();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(form->closeQueries, 6);
}

TEST_F(FormTest, SessionEndEndsTheProgram) {
    form->Show();
    // TRUE in wParam says that the session really ends; FALSE would mean that the end was called
    // off.
    SendMessageW(form->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(FormTest, AHandlerErrorOfAnyKindIsReportedAndTheLoopGoesOn) {
    // An Exception is reported with its own message. Any other type thrown, here a standard
    // exception and a plain int, gets the one general text.
    const struct {
        std::function<void()> raise;
        std::wstring reported;
    } cases[] = {
        {[] { throw Exception(L"boom"); }, L"boom"},
        {[] { throw std::runtime_error("boom"); }, ForeignErrorMessage},
        {[] { throw 42; }, ForeignErrorMessage},
    };
    for (const auto& c : cases) {
        errors.clear();
        form->raiseOnC = c.raise;
        // BM_CLICK is sent, so the handler has run and its error has been reported by the time the
        // call returns.
        SendMessageW(form->ButtonC->Handle(), BM_CLICK, 0, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.reported);
    }
    form->raiseOnC = nullptr;
    SendMessageW(form->ButtonC->Handle(), BM_CLICK, 0, 0);
    // Three raising clicks and this quiet one make four. The list still holds the one error of the
    // last case, as it is cleared only at the start of each.
    EXPECT_EQ(form->cClicks, 4);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(FormTest, AnErrorInTheCloseQueryNeverRefusesASessionEnd) {
    form->Show();
    form->raiseInCloseQuery = true;
    // Although the query raises before it can answer, the answer is TRUE and the error is still
    // reported: a fault in the handler must not hold up the user's logoff.
    EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"close query"});
}

TEST_F(FormTest, ShowModalReturnsTheModalResultSetBeforeTheClickHandler) {
    // Shown twice, because a modal form is only hidden at its end: the second showing must work on
    // the same windows, start without the old result and run the activation again.
    for (int showing = 1; showing <= 2; ++showing) {
        // Posted beforehand, because ShowModal returns only when the showing is over; the click
        // waits in the queue until the modal loop takes it out.
        PostMessageW(form->ButtonA->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(form->ShowModal(), mrOk);
        EXPECT_EQ(form->modalResultSeenByClick, mrOk);
        EXPECT_FALSE(IsWindowVisible(form->Handle()));
        EXPECT_EQ(form->activations, showing); // once per showing
    }
    // Every end of a modal showing asks OnCloseQuery; closing the form cancels it.
    EXPECT_EQ(form->closeQueries, 2);
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(form->closeQueries, 3);
    // A refused close keeps the modal loop running.
    form->refuseClose = true;
    // Both messages wait in the queue: the close is refused as the fourth query, then the click
    // allows closing and sets mrYes, whose query is the fifth. If the refused close had ended the
    // loop, the result would not be mrYes.
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    PostMessageW(form->ButtonC->Handle(), BM_CLICK, 0, 0);
    // Replaces the handler bound from the layout, so ButtonCClick does not run for this click.
    form->ButtonC->OnClick = [this](TObject*) {
        form->refuseClose = false;
        form->ModalResult = mrYes;
    };
    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_EQ(form->closeQueries, 5);
    EXPECT_FALSE(app.Terminated());
}

TEST_F(FormTest, TheScreenCursorShowsOverTheProgramsWindows) {
    // System cursors are shared: loading one again gives the same handle, so handles can be
    // compared, and it must not be destroyed.
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    Screen->SetCursor(crHourGlass);
    // Clears the cursor first, so that the one read afterwards must have been set by the message.
    SetCursor(nullptr);
    // Sent by hand, as Windows does when the mouse moves over a window's client area; this needs
    // no real pointer.
    SendMessageW(form->ButtonA->Handle(), WM_SETCURSOR,
                 reinterpret_cast<WPARAM>(form->ButtonA->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), wait);
    Screen->SetCursor(crDefault);
    SendMessageW(form->ButtonA->Handle(), WM_SETCURSOR,
                 reinterpret_cast<WPARAM>(form->ButtonA->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(GetCursor(), wait);
}

namespace {
TEST_F(FormTest, AnErrorInTheModalCloseQueryKeepsTheFormOpenAndTheOthersComeBack) {
    // Stands for another window of the program, which the modal showing must disable and
    // afterwards enable again.
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                       nullptr, nullptr, nullptr, nullptr);
    form->raiseInCloseQuery = true;
    // A's click sets mrOk, but the query raises, so the form stays open. C's click follows in the
    // same loop, lets the query pass and ends the showing with mrYes; were the first result kept,
    // ShowModal would return mrOk.
    PostMessageW(form->ButtonA->Handle(), BM_CLICK, 0, 0);
    form->raiseOnC = [this, other] {
        EXPECT_FALSE(IsWindowEnabled(other)); // still modal after the error
        form->raiseInCloseQuery = false;
        form->ModalResult = mrYes;
    };
    PostMessageW(form->ButtonC->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"close query"});
    EXPECT_EQ(form->cClicks, 1);
    EXPECT_TRUE(IsWindowEnabled(other));
    DestroyWindow(other);
}
} // namespace

namespace {
TEST_F(FormTest, DisablingOrHidingTheFocusedControlPassesTheFocusOn) {
    form->Show();
    app.ProcessMessages();
    form->ButtonA->SetFocus();
    // A is last in tab order, so the search wraps round, passes the hidden B and reaches C. With C
    // hidden too, and A still disabled, the form's own window takes the focus.
    form->ButtonA->SetEnabled(false);
    EXPECT_EQ(GetFocus(), form->ButtonC->Handle()); // the next in tab order that can take it
    form->ButtonC->Hide();
    EXPECT_EQ(GetFocus(), form->Handle()); // nothing else left
}

// A hook procedure is a plain function without captures, so the window it refuses is handed over
// here.
HWND refusedActivation = nullptr;

TEST_F(FormTest, AShowingThatTheSystemDoesNotActivateStillRunsTheActivationOnce) {
    // The system refuses to activate the form: a CBT hook says no.
    refusedActivation = form->Handle();
    const HHOOK hook = SetWindowsHookExW(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // A result other than 0 for HCBT_ACTIVATE forbids the activation. Other windows and
            // other events pass on, and the thread id given below keeps the hook to this thread.
            if (code == HCBT_ACTIVATE && reinterpret_cast<HWND>(wParam) == refusedActivation)
                return 1;
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    // Starts as true, so the check further down holds only if the click ran and found the form
    // inactive.
    bool activeWhenClicked = true;
    form->raiseOnC = [&] {
        activeWhenClicked = GetActiveWindow() == form->Handle();
        form->ModalResult = mrOk;
    };
    PostMessageW(form->ButtonC->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(form->ShowModal(), mrOk);
    UnhookWindowsHookEx(hook);
    EXPECT_FALSE(activeWhenClicked);
    EXPECT_EQ(form->activations, 1);
}

// COM waits for the main window to show (it costs start-up time), but every message of the
// loop, where the shell and the dialogs are first used, runs in a single-threaded apartment.
TEST_F(FormTest, TheMessageLoopRunsInASingleThreadedApartment) {
    // Static, because the timer's callback has to be a function without captures. It is set to
    // E_FAIL before the run, which would show that the callback never ran.
    static HRESULT seen;
    seen = E_FAIL;
    // A timer without a window has its callback called when the loop dispatches WM_TIMER, so the
    // check runs inside the loop. The system picks the id, which the callback needs to stop the
    // timer after one call.
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        // Joining a single-threaded apartment says S_FALSE when the thread is in one already
        // (S_OK when COM had not started, RPC_E_CHANGED_MODE in the multi-threaded one).
        seen = TComScope(COINIT_APARTMENTTHREADED).Result();
        Application->Terminate();
    });
    app.Run();
    EXPECT_EQ(seen, S_FALSE) << std::hex << seen;
}
} // namespace

namespace {
// The procedure that was in place before, to which the outside one passes every message; kept here
// because the lambda cannot capture.
WNDPROC outsideProcedure = nullptr;

TEST_F(FormTest, OutsideSubclassersNeitherHideOurControlsNorStopTheirNotifications) {
    // Tools such as screen readers or input methods subclass windows in both ways: by
    // swapping the window procedure, and through the common controls' subclass chain.
    const HWND c = form->ButtonC->Handle();
    // The plus sign turns the lambda into a function pointer, which the cast to LONG_PTR needs.
    outsideProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        c, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            return CallWindowProcW(outsideProcedure, h, m, w, l);
        })));
    // The second way: this procedure passes everything down the chain. The 7 tells this subclass
    // from others that use the same procedure on the window.
    ASSERT_TRUE(SetWindowSubclass(
        c,
        [](HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) -> LRESULT {
            return DefSubclassProc(h, m, w, l);
        },
        7, 0));
    // The window procedure is no longer the toolkit's own, yet the control must still be found
    // from its handle, and its click must still reach the handler.
    EXPECT_EQ(TWinControl::FromHandle(c), form->ButtonC);
    SendMessageW(c, BM_CLICK, 0, 0);
    EXPECT_EQ(form->cClicks, 1);
}
} // namespace

namespace {
// Reads the window's actual style, not what the toolkit believes it to be.
bool TopMost(HWND hwnd) {
    return (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// A control made the active one while another window is active is the one that gets the
// focus when the form is activated again, not the one focused before.
TEST_F(FormTest, AControlMadeActiveWhileAnotherWindowIsActiveIsFocusedOnTheNextActivation) {
    form->Show();
    app.ProcessMessages();
    ASSERT_EQ(GetFocus(), form->ButtonC->Handle());
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                       nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    ASSERT_EQ(GetActiveWindow(), other);

    form->SetActiveControl(form->ButtonA);
    // Choosing the control must not pull the focus away from the window the user is in; the choice
    // takes effect when the form becomes active.
    EXPECT_EQ(GetFocus(), other);
    SetActiveWindow(form->Handle());
    app.ProcessMessages();
    EXPECT_EQ(GetFocus(), form->ButtonA->Handle());
    DestroyWindow(other);
}

// Shown over a stay-on-top main form, a modal form is top-most too; hidden again, it is put
// back among the ordinary windows, or it would show above other applications next time.
// Wine keeps the style of a window that has an owner whatever is asked, so what is asked
// is read from the form's own messages.
bool notTopMostAskedWhileHidden = false;

LRESULT CALLBACK WatchZOrder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
    // This message comes before the change is made, so it shows what was asked even if the system
    // does not follow it.
    if (msg == WM_WINDOWPOSCHANGING) {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // With SWP_NOZORDER set, hwndInsertAfter has no meaning and must not be read. The
        // visibility test leaves only what is asked once the form is hidden.
        if (!(pos->flags & SWP_NOZORDER) && pos->hwndInsertAfter == HWND_NOTOPMOST &&
            !IsWindowVisible(hwnd))
            notTopMostAskedWhileHidden = true;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

TEST_F(FormTest, AModalFormOverAStayOnTopMainFormLeavesTheTopMostWindowsWhenHidden) {
    form->Show();
    form->SetFormStyle(TFormStyle::StayOnTop);
    app.ProcessMessages();
    TTestForm* second = nullptr;
    app.CreateForm(second);
    bool topMostWhileShown = false;
    second->ButtonC->OnClick = [&](TObject*) {
        topMostWhileShown = TopMost(second->Handle());
        // Installed during the click, when the form is already shown, so the watch sees its hiding
        // and not the steps that brought it up.
        SetWindowSubclass(second->Handle(), WatchZOrder, 1, 0);
        second->ModalResult = mrOk;
    };
    // Static for the same reason as in the other timer test: the callback cannot capture the form.
    static TTestForm* clicked;
    clicked = second;
    // The click comes from a timer that the modal loop dispatches, and its handler both takes the
    // measurement and ends the showing.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        PostMessageW(clicked->ButtonC->Handle(), BM_CLICK, 0, 0);
    });
    notTopMostAskedWhileHidden = false;
    EXPECT_EQ(second->ShowModal(), mrOk);
    // The watch is found again by its procedure and its id 1, so both must be the ones it was
    // installed with.
    RemoveWindowSubclass(second->Handle(), WatchZOrder, 1);
    EXPECT_TRUE(topMostWhileShown);
    EXPECT_TRUE(notTopMostAskedWhileHidden);
    // Only the modal form leaves the top-most windows; the main form keeps its place there.
    EXPECT_TRUE(TopMost(form->Handle()));
}
} // namespace
