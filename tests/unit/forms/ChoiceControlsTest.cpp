// Radio buttons and radio groups: one choice per parent, and a click exactly when the
// choice changes, by the mouse, the arrow keys or code.
#include <gtest/gtest.h>

#include "forms/controls/GroupBox.h"
#include "forms/controls/RadioGroup.h"
#include "forms/core/Application.h"
#include "forms/core/Form.h"

namespace {
// Seven captions in four columns need two rows: a and b, c and d, e and f, then g alone in the
// last column.
const wchar_t* const Seven[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g"};

// The name doubles as the caption and the top as the tab order, so buttons lower down come later
// in the order. Every button made here shares the RadioClick handler.
TLayoutRow Radio(const wchar_t* name, const wchar_t* parent, int top, bool visible = true,
                 bool checked = false) {
    return {.Name = name,
            .Kind = L"TRadioButton",
            .Parent = parent,
            .Left = 8,
            .Top = top,
            .Width = 80,
            .Height = 17,
            .Caption = name,
            .TabOrder = top,
            .Visible = visible,
            .OnClick = L"RadioClick",
            .Checked = checked};
}

// A and Other can both start checked because their parents differ. Hidden lies between B and C, so
// an arrow key moving from one to the other has to step over it.
const TLayoutRow ChoiceRows[] = {
    {.Name = L"Box", .Kind = L"TGroupBox", .Width = 200, .Height = 120, .TabOrder = 0},
    Radio(L"A", L"Box", 10, true, true),
    Radio(L"B", L"Box", 30),
    Radio(L"Hidden", L"Box", 50, false),
    Radio(L"C", L"Box", 70),
    Radio(L"Other", nullptr, 130, true, true), // another parent, another group
    {.Name = L"Group",
     .Kind = L"TRadioGroup",
     .Left = 8,
     .Top = 160,
     .Width = 425,
     .Height = 49,
     .Caption = L"group",
     .TabOrder = 1,
     .OnClick = L"GroupClick",
     .Lines = Seven,
     .Columns = 4,
     .ItemIndex = 0},
};
const TFormLayout ChoiceLayout{
    .ClassName = L"TChoiceForm", .ClientWidth = 450, .ClientHeight = 220, .Controls = ChoiceRows};

class TChoiceForm : public TForm {
public:
    // The strings must match the Name and OnClick values in ChoiceRows: they tie each field to its
    // control and each handler to the rows that ask for it.
    TChoiceForm() : TForm(ChoiceLayout) {
        Declare(Box, L"Box");
        Declare(A, L"A");
        Declare(B, L"B");
        Declare(Hidden, L"Hidden");
        Declare(C, L"C");
        Declare(Other, L"Other");
        Declare(Group, L"Group");
        Handler(L"RadioClick", &TChoiceForm::RadioClick);
        Handler(L"GroupClick", &TChoiceForm::GroupClick);
    }
    TGroupBox* Box = nullptr;
    TRadioButton *A = nullptr, *B = nullptr, *Hidden = nullptr, *C = nullptr, *Other = nullptr;
    TRadioGroup* Group = nullptr;

    std::wstring clicks; // names of the radio buttons whose click ran, in order
    std::vector<int> groupClicks;
    // The cast gives null for any other kind of sender, so only rows of radio buttons may name
    // this handler.
    void RadioClick(TObject* sender) { clicks += dynamic_cast<TRadioButton*>(sender)->Name(); }
    // Stores the index as it is while the event runs, which also shows that the group has already
    // taken its new index by then.
    void GroupClick(TObject*) { groupClicks.push_back(Group->ItemIndex()); }
};

// The form is created but not shown. Tests that depend on the keyboard focus call Show and handle
// the pending messages themselves.
class ChoiceControlsTest : public testing::Test {
protected:
    void SetUp() override {
        app.Initialize();
        app.CreateForm(form);
    }
    // The target must be the button that has the focus at that moment, since the message is
    // addressed to a window and does not follow the focus.
    void Key(HWND target, UINT key) {
        PostMessageW(target, WM_KEYDOWN, key, 1);
        app.ProcessMessages();
    }
    // Converts from screen to the group's client coordinates, so the results compare with each
    // other and with GetClientRect. The count of 2 converts both corners.
    RECT RectInGroup(int index) const {
        RECT r;
        GetWindowRect(form->Group->Button(index)->Handle(), &r);
        MapWindowPoints(nullptr, form->Group->Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    TApplication app;
    TChoiceForm* form = nullptr;
};
} // namespace

TEST_F(ChoiceControlsTest, ARadioButtonClicksOnlyWhenItBecomesSelected) {
    EXPECT_EQ(form->clicks, L""); // nothing while the form is built
    form->B->SetChecked(true);
    EXPECT_EQ(form->clicks, L"B");
    EXPECT_FALSE(form->A->Checked());
    EXPECT_TRUE(form->Other->Checked()); // another parent
    // Neither line adds a click: B is already the choice, and clearing it makes no other button
    // the choice.
    form->B->SetChecked(true);           // already selected
    form->B->SetChecked(false);          // deselected
    EXPECT_EQ(form->clicks, L"B");

    SendMessageW(form->C->Handle(), BM_CLICK, 0, 0); // the mouse
    // The second click finds C selected already, so the record gains one C and not two.
    SendMessageW(form->C->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(form->clicks, L"BC");
    EXPECT_EQ(SendMessageW(form->C->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(form->B->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Only the choice is a tab stop, so Tab lands on it.
    EXPECT_TRUE(form->C->TabStop());
    EXPECT_FALSE(form->A->TabStop());
}

TEST_F(ChoiceControlsTest, ArrowKeysMoveTheChoiceWithinItsParentSkippingHiddenButtons) {
    form->Show();
    app.ProcessMessages();
    form->C->SetFocus();
    form->C->SetChecked(true);
    // Moving the choice from A to C raised a click of its own. Dropping it leaves only what the
    // arrow keys cause.
    form->clicks.clear();
    Key(form->C->Handle(), VK_DOWN); // wraps round
    EXPECT_EQ(GetFocus(), form->A->Handle());
    Key(form->A->Handle(), VK_RIGHT);
    Key(form->B->Handle(), VK_DOWN);
    Key(form->C->Handle(), VK_UP);
    Key(form->B->Handle(), VK_LEFT);
    // Down from C wraps to A, Right goes to B, Down passes Hidden to C, Up passes it back to B,
    // and Left goes to A. The focus and the choice move together, with one click for each key.
    EXPECT_EQ(form->clicks, L"ABCBA");
    EXPECT_TRUE(form->Other->Checked());
}

TEST_F(ChoiceControlsTest, ARadioGroupFillsItsColumnsFromTopToBottom) {
    // Stops here on a wrong count, because the lines below reach for buttons up to index 6.
    ASSERT_EQ(form->Group->Items().size(), 7u);
    // With two rows to a column, index 2 heads the second column, 4 the third and 6 the fourth.
    const RECT first = RectInGroup(0), second = RectInGroup(1), third = RectInGroup(2),
               last = RectInGroup(6);
    EXPECT_EQ(second.left, first.left); // "b" below "a"
    EXPECT_GT(second.top, first.top);
    EXPECT_EQ(third.top, first.top); // "c" heads the second column
    EXPECT_GT(third.left, first.right - 1);
    EXPECT_EQ(last.top, first.top);
    EXPECT_GT(last.left, RectInGroup(4).left);
    RECT group;
    GetClientRect(form->Group->Handle(), &group);
    // Button 6 stands in the rightmost column and button 1 in the bottom row, so these two bounds
    // keep all seven inside the group.
    EXPECT_LE(last.right, group.right);
    EXPECT_LE(second.bottom, group.bottom);
    wchar_t text[8];
    GetWindowTextW(form->Group->Button(3)->Handle(), text, 8);
    EXPECT_STREQ(text, L"d");
}

TEST_F(ChoiceControlsTest, ARadioGroupClicksWhenItsIndexChanges) {
    EXPECT_TRUE(form->groupClicks.empty()); // nothing while it builds its buttons
    EXPECT_TRUE(form->Group->Button(0)->Checked());
    form->Group->SetItemIndex(3);
    form->Group->SetItemIndex(3);
    // Setting 3 a second time changes nothing and so is not recorded.
    EXPECT_EQ(form->groupClicks, std::vector<int>{3});
    SendMessageW(form->Group->Button(3)->Handle(), BM_CLICK, 0, 0); // the selected one
    SendMessageW(form->Group->Button(5)->Handle(), BM_CLICK, 0, 0);
    // The click on button 3 is missing since it was the choice already; the one on button 5 moves
    // the choice and is recorded.
    EXPECT_EQ(form->groupClicks, (std::vector<int>{3, 5}));
    EXPECT_FALSE(form->Group->Button(3)->Checked());
    EXPECT_TRUE(form->A->Checked()); // the form's other radio buttons are another group

    // The group has to pass its state on: IsWindowEnabled tells each button's own state, not that
    // of its parent.
    form->Group->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(form->Group->Button(2)->Handle()));
    form->Group->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(form->Group->Button(2)->Handle()));
}

TEST_F(ChoiceControlsTest, ARadioButtonReachedWithoutTheMouseIsSelectedByTheClickRule) {
    form->Show();
    app.ProcessMessages();
    // Drops whatever showing the form raised, so that only the focus changes below count.
    form->clicks.clear();
    // As when an arrow key or Tab brings the focus from a neighbouring control.
    form->B->SetFocus();
    EXPECT_TRUE(form->B->Checked());
    EXPECT_FALSE(form->A->Checked());
    form->Other->SetFocus(); // already its group's choice
    // B kept its selection while the focus was on Other, so coming back raises no second click.
    form->B->SetFocus();
    EXPECT_EQ(form->clicks, L"B");
}
