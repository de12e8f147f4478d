// What a screen reader finds in the real program, read from this other process: every
// control of the selection dialog with its name, role, state and children, the events that
// announce ticking and the busy notice, and ticking through a row's default action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Utf8.h"
#include "tests/e2e/driver/Accessibility.h"
#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/RunSteps.h"
#include "tests/e2e/driver/SelectionDialog.h"

using namespace e2e;

namespace {
constexpr long Checked = STATE_SYSTEM_CHECKED;

// The dialog of a program with the small catalogue: 北海道 shows 札幌市 and 函館市.
struct DialogFixture {
    RunFixture f;
    bool started = (f.Start(), true); // the program runs before the dialog is opened
    Dialog dialog{*f.program};
};

bool Has(long state, long bits) {
    return state != -1 && (state & bits) == bits;
}
} // namespace

TEST(Accessibility, EveryControlOfTheDialogHasItsNameRoleStateAndChildren) {
    DialogFixture d;
    const Dialog& dialog = d.dialog;
    const struct {
        HWND control;
        const wchar_t* name;
        long role;
        long stateSet;
        long stateClear;
        long children;
    } expected[] = {
        {dialog.Control(L"TGroupBox", L"市町村の選択"), L"市町村の選択", ROLE_SYSTEM_GROUPING, 0,
         STATE_SYSTEM_INVISIBLE, 14}, // 11 prefecture buttons, 全て選択, クリアー, the panel
        {dialog.Control(L"TPanel", L"Panel1"), L"", ROLE_SYSTEM_PANE, 0, 0, 1},
        {dialog.List(), L"市町村の選択", ROLE_SYSTEM_LIST, STATE_SYSTEM_FOCUSABLE,
         STATE_SYSTEM_UNAVAILABLE, 2},
        {dialog.Control(L"TGroupBox", L"選択された市町村一覧表"), L"選択された市町村一覧表",
         ROLE_SYSTEM_GROUPING, 0, 0, 1},
        {dialog.Memo(), L"選択された市町村一覧表", ROLE_SYSTEM_TEXT, STATE_SYSTEM_READONLY, 0, 0},
        {dialog.Control(L"TLabel", L"地域名称"), L"地域名称", ROLE_SYSTEM_STATICTEXT, 0, 0, 0},
        {dialog.NameField(), L"地域名称", ROLE_SYSTEM_TEXT, STATE_SYSTEM_FOCUSABLE,
         STATE_SYSTEM_READONLY, 0},
        {dialog.Control(L"Edit", L" STEP3：「計算」ボタンをクリックしてください。"),
         L"STEP3：「計算」ボタンをクリックしてください。", ROLE_SYSTEM_TEXT, 0, 0, 0},
        {dialog.Calculate(), L"計算", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE, 0, 0},
        {dialog.Control(L"Button", L"キャンセル"), L"キャンセル", ROLE_SYSTEM_PUSHBUTTON,
         STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_UNAVAILABLE, 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(testing::Message() << ClassOf(e.control) << " " << e.name);
        const AccessibleReader object(e.control);
        ASSERT_TRUE(object.Found());
        EXPECT_EQ(object.Name(), e.name);
        EXPECT_EQ(object.Role(), e.role);
        EXPECT_TRUE(Has(object.State(), e.stateSet)) << std::hex << object.State();
        EXPECT_EQ(object.State() & e.stateClear, 0) << std::hex << object.State();
        EXPECT_EQ(object.ChildCount(), e.children);
    }

    // The rows: check buttons named by their municipality, the first one highlighted.
    const AccessibleReader list(dialog.List());
    const std::wstring names[] = {L"札幌市", L"函館市"};
    for (long row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.Name(row), names[row - 1]);
        EXPECT_EQ(list.Role(row), ROLE_SYSTEM_CHECKBUTTON);
        EXPECT_FALSE(list.State(row) & Checked);
    }
    EXPECT_EQ(list.Role(3), -1); // no third row
}

TEST(Accessibility, TickingWithTheMouseSpaceAndTheTwoButtonsIsAnnounced) {
    DialogFixture d;
    const Dialog& dialog = d.dialog;
    const HWND list = dialog.List();
    const AccessibleReader rows(list);
    WinEventRecorder events(d.f.program->ProcessId());

    // A click in the second row's check box: it has the focus and is ticked; the memo
    // lists it.
    ASSERT_TRUE(dialog.ClickItem(1, true));
    EXPECT_TRUE(events.WaitFor({EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, 2}));
    EXPECT_TRUE(events.WaitFor({EVENT_OBJECT_STATECHANGE, list, OBJID_CLIENT, 2}));
    EXPECT_TRUE(events.WaitFor({EVENT_OBJECT_NAMECHANGE, dialog.Memo(), OBJID_CLIENT, 0}));
    EXPECT_TRUE(Has(rows.State(2), Checked | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED));
    EXPECT_FALSE(rows.State(1) & (Checked | STATE_SYSTEM_FOCUSED));

    // Space clears it again.
    events.Clear();
    ASSERT_TRUE(dialog.Key(VK_SPACE));
    EXPECT_TRUE(events.WaitFor({EVENT_OBJECT_STATECHANGE, list, OBJID_CLIENT, 2}));
    EXPECT_FALSE(rows.State(2) & Checked);

    // The arrow moves the focus only; a click on a name only highlights.
    events.Clear();
    ASSERT_TRUE(dialog.Key(VK_UP));
    EXPECT_TRUE(events.WaitFor({EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, 1}));
    ASSERT_TRUE(dialog.ClickItem(1, false));
    EXPECT_TRUE(events.WaitFor({EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, 2}));
    EXPECT_TRUE(events.Seen(EVENT_OBJECT_STATECHANGE).empty());

    // 全て選択 and クリアー announce every row they change.
    const std::vector<WinEvent> both = {{EVENT_OBJECT_STATECHANGE, list, OBJID_CLIENT, 1},
                                        {EVENT_OBJECT_STATECHANGE, list, OBJID_CLIENT, 2}};
    for (const wchar_t* button : {L"全て選択", L"クリアー"}) {
        SCOPED_TRACE(testing::Message() << button);
        events.Clear();
        ASSERT_TRUE(dialog.ClickMiddle(dialog.Control(L"Button", button)));
        EXPECT_TRUE(events.WaitFor(both.back()));
        EXPECT_EQ(events.Seen(EVENT_OBJECT_STATECHANGE), both);
        const bool ticked = std::wstring(button) == L"全て選択";
        EXPECT_EQ((rows.State(1) & Checked) != 0, ticked);
        EXPECT_EQ((rows.State(2) & Checked) != 0, ticked);
    }
}

TEST(Accessibility, TheDefaultActionsTickARowAsAClickDoesAndPressTheButtons) {
    DialogFixture d;
    const Dialog& dialog = d.dialog;
    const AccessibleReader rows(dialog.List());

    EXPECT_EQ(rows.DoDefaultAction(1), S_OK);
    EXPECT_TRUE(rows.State(1) & Checked);
    EXPECT_EQ(dialog.MemoText(), L"札幌市");
    EXPECT_TRUE(IsWindowEnabled(dialog.Calculate()));
    EXPECT_EQ(rows.DoDefaultAction(1), S_OK);
    EXPECT_FALSE(rows.State(1) & Checked);
    EXPECT_EQ(dialog.MemoText(), L"");
    EXPECT_FALSE(IsWindowEnabled(dialog.Calculate()));
    EXPECT_NE(rows.DoDefaultAction(CHILDID_SELF), S_OK); // the list itself has none

    // A disabled 計算 cannot be pressed; キャンセル closes the dialog.
    const AccessibleReader calculate(dialog.Calculate());
    EXPECT_NE(calculate.DoDefaultAction(), S_OK);
    ASSERT_TRUE(Settled(dialog.Handle()));
    EXPECT_TRUE(dialog.Open());
    const AccessibleReader cancel(dialog.Control(L"Button", L"キャンセル"));
    EXPECT_EQ(cancel.DoDefaultAction(), S_OK);
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Open(); }));
}

// The run button has the focus when the run starts, as after a click or a key on it. Going
// busy moves the focus to the window before the buttons are disabled: none of the buttons
// that are being disabled is announced on the way.
TEST(Accessibility, GoingBusyAnnouncesTheNoticeAndNoneOfTheButtonsItDisables) {
    RunFixture f;
    f.sheet.Script("wait go\n");
    f.Start();
    RunningProgram& program = *f.program;
    EXPECT_EQ(AccessibleReader(program.Control(L"TLabel", nullptr)).Role(), ROLE_SYSTEM_STATICTEXT);
    const HWND run = program.Control(L"Button", RunButton);
    for (int i = 0; i < 2; ++i) // from 終了 over the first manual button
        ASSERT_TRUE(PressKey(program.MainWindow(), VK_TAB));
    ASSERT_EQ(program.Focus(), run);
    std::vector<HWND> others = program.Controls(L"Button");
    std::erase(others, run);
    ASSERT_EQ(others.size(), 3u);
    WinEventRecorder events(program.ProcessId());

    ASSERT_TRUE(ChooseSapporo(program));
    const HWND save = SaveDialog(program);
    ASSERT_NE(save, nullptr);
    events.Clear();
    ASSERT_TRUE(ChooseFile(save, (f.work / L"Dummy.dat").wstring()));
    ASSERT_TRUE(WaitUntil([&] { return Busy(program); }, 15000));
    const HWND notice = program.Control(L"Edit", nullptr);
    EXPECT_TRUE(events.WaitFor({EVENT_OBJECT_SHOW, notice, OBJID_CLIENT, CHILDID_SELF}));
    EXPECT_EQ(AccessibleReader(notice).Name(),
              L"ただ今計算中です。\r\n\r\n      終了するまで、 しばらくお待ちください。");
    EXPECT_TRUE(
        events.WaitFor({EVENT_OBJECT_FOCUS, program.MainWindow(), OBJID_CLIENT, CHILDID_SELF}));
    for (const WinEvent& e : events.Seen(EVENT_OBJECT_FOCUS))
        EXPECT_EQ(std::count(others.begin(), others.end(), e.hwnd), 0)
            << WideToUtf8(WindowText(e.hwnd));

    f.sheet.Write(L"go", "");
    const HWND done = WaitForMessage(program, L"情報", Completion);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(Press(done, L"OK"));
}
