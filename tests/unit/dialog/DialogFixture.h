#pragma once
// The real selection dialog over a small catalogue in a fresh program folder, driven the
// way a user drives it: clicks on the region and prefecture buttons, mouse clicks on list
// items, keys. Every handler that an event raises is recorded with what it raised inside
// it, e.g. "RadioGroup1Click(RadioButtonClick)".
#include <functional>
#include <string>
#include <vector>

#include "catalogue/CityForm.h"
#include "forms/core/Application.h"
#include "tests/unit/catalogue/CatalogueFixture.h"

// Regions 1 to 7: 1 has two prefectures (the first of four municipalities), 2 has four
// small ones, 3 one of 30 municipalities (more than the list shows at once), 7 two.
std::string DialogCatalogue();

class DialogFixture : public CatalogueFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    TCityForm& Form() const { return *CityCalc::CityForm; }
    // Shows the dialog without a modal loop and lets its activation run.
    void Show();
    // Writes the catalogue that the next activation reads.
    void WriteCatalogue(const std::string& bytes);
    // The handlers raised by events since the last call.
    std::wstring TakeChain();

    void ClickRegion(int index);
    void ClickPref(int n); // the button "RadioButton" + n
    // A mouse click on an item, inside its check box or on its name; the list is
    // scrolled sideways first when the item lies outside it.
    void ClickItem(int index, bool onCheckBox);
    void Key(UINT key); // through the message loop, as typed
    void Char(wchar_t ch);

    std::vector<std::wstring> ListNames() const;
    std::vector<int> TickedItems() const;
    std::vector<std::wstring> VisiblePrefButtons() const;
    std::wstring MemoText() const;
    // Catalogue rows whose Selected is 1.
    std::vector<int> SelectedRows() const;

    TApplication app;
    std::vector<std::wstring> errors;
    // Runs after each activation, inside it: where a modal showing's test posts its input.
    std::function<void()> OnShown;

private:
    void Record(TNotifyEvent& event, const wchar_t* name);
    std::wstring chain_;
};
