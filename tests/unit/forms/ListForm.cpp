/*
 * Builds the form from a constant layout table, then ties the control name and click event name
 * used there to a member and a method.
 */
#include "tests/unit/forms/ListForm.h"

namespace {
const TLayoutRow ListRows[] = {
    {.Name = L"List",
     .Kind = L"TCheckListBox",
     .Left = 2,
     .Top = 2,
     .Width = 317,
     .Height = 104,
     .TabOrder = 0,
     .OnClick = L"ListClick",
     .Borderless = true,
     .Columns = 3,
     .ItemHeight = 13},
};
const TFormLayout ListLayout{
    .ClassName = L"TListForm", .ClientWidth = 330, .ClientHeight = 120, .Controls = ListRows};
} // namespace

TListForm::TListForm() : TForm(ListLayout) {
    Declare(List, L"List");
    Handler(L"ListClick", &TListForm::ListClick);
}

void TListForm::ListClick(TObject*) {
    const int i = List->ItemIndex();
    // A negative index is recorded with false, without asking Checked about it.
    clicks.emplace_back(i, i >= 0 && List->Checked(i));
}
