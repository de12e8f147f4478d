#pragma once
// A form with one three-column check list box whose click events are recorded.
#include <utility>
#include <vector>

#include "forms/controls/CheckListBox.h"
#include "forms/core/Form.h"

class TListForm : public TForm {
public:
    TListForm();
    TCheckListBox* List = nullptr;
    // The highlighted item and its tick at each click event.
    std::vector<std::pair<int, bool>> clicks;
    void ListClick(TObject*);
};
