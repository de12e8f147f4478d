#include "catalogue/CityForm.h"

#include "catalogue/CityCalc.h"
#include "catalogue/MainVars.h"
#include "forms/services/Screen.h"
#include "resources/CityFormLayout.h"
#include "runtime/Trim.h"

namespace CityCalc {
TCityForm* CityForm = nullptr;
}

using namespace CityCalc;

namespace {
// Prefecture numbers that the dialog ever offers. The tables hold 50 entries, but the entry
// after the last prefecture holds its end marker, and the name lookup stops at 48: a
// catalogue's 49th prefecture loads but is never offered by name.
constexpr int32_t LastOfferedPref = 48;
} // namespace

TCityForm::TCityForm() : TForm(CityFormLayout) {
    Declare(RadioGroup1, L"RadioGroup1");
    Declare(GroupBox1, L"GroupBox1");
    Declare(BitBtn1, L"BitBtn1");
    Declare(BitBtn2, L"BitBtn2");
    Declare(Label12, L"Label12");
    Declare(Edit1, L"Edit1");
    Declare(Button2, L"Button2");
    Declare(Button3, L"Button3");
    Declare(RadioButton1, L"RadioButton1");
    Declare(RadioButton2, L"RadioButton2");
    Declare(RadioButton3, L"RadioButton3");
    Declare(RadioButton4, L"RadioButton4");
    Declare(RadioButton5, L"RadioButton5");
    Declare(RadioButton6, L"RadioButton6");
    Declare(RadioButton7, L"RadioButton7");
    Declare(RadioButton8, L"RadioButton8");
    Declare(RadioButton9, L"RadioButton9");
    Declare(RadioButton10, L"RadioButton10");
    Declare(RadioButton11, L"RadioButton11");
    Declare(Panel1, L"Panel1");
    Declare(CheckListBox1, L"CheckListBox1");
    Declare(GroupBox2, L"GroupBox2");
    Declare(Memo1, L"Memo1");
    Declare(Edit2, L"Edit2");
    Declare(Edit3, L"Edit3");
    Declare(Edit4, L"Edit4");
    Handler(L"FormActivate", &TCityForm::FormActivate);
    Handler(L"RadioButtonClick", &TCityForm::RadioButtonClick);
    Handler(L"RadioGroup1Click", &TCityForm::RadioGroup1Click);
    Handler(L"Button2Click", &TCityForm::Button2Click);
    Handler(L"Button3Click", &TCityForm::Button3Click);
    Handler(L"BitBtn1Click", &TCityForm::BitBtn1Click);
    Handler(L"CheckListBox1Click", &TCityForm::CheckListBox1Click);
    Handler(L"BitBtn2Click", &TCityForm::BitBtn2Click);
}

std::array<TRadioButton*, TCityForm::PrefButtonCount> TCityForm::PrefButtons() const {
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4,  RadioButton5, RadioButton6,
            RadioButton7, RadioButton8, RadioButton9, RadioButton10, RadioButton11};
}

void TCityForm::HidePrefButtons() {
    for (TRadioButton* button : PrefButtons())
        button->Hide();
}

void TCityForm::OfferChoice(bool offer) {
    TWinControl* const choice[] = {RadioGroup1, Button2, Button3, CheckListBox1, Edit1};
    if (!offer) {
        // The focus leaves what is disabled or hidden now (the prefecture buttons too).
        bool inChoice = false;
        for (const TControl* c = ActiveControl(); c && c->Parent() && !inChoice; c = c->Parent())
            inChoice = c == RadioGroup1 || c == GroupBox1 || c == Edit1;
        if (inChoice) BitBtn2->SetFocus();
    }
    for (TWinControl* control : choice)
        control->SetEnabled(offer);
}

// Every showing starts from scratch: the catalogue is read again, which clears every tick.
// Until it has loaded, only キャンセル is offered, so that a failed load leaves nothing to
// run from: neither the rows read so far nor the ticks of an earlier showing.
void TCityForm::FormActivate(TObject*) {
    Memo1->Clear();
    Edit1->SetText(L"");
    BitBtn1->SetEnabled(false);
    OfferChoice(false);
    HidePrefButtons();
    CheckListBox1->Clear();
    LoadCityList();
    OfferChoice(true);
    RadioGroup1->SetItemIndex(0); // runs RadioGroup1Click when another region was selected
    RadioGroup1Click(this);
    SelectNext(nullptr, true, true); // the focus starts at the region choice
}

void TCityForm::RadioGroup1Click(TObject*) {
    StoreChecks(CurrentPref);
    CheckListBox1->Clear();
    HidePrefButtons();
    const int32_t region = RadioGroup1->ItemIndex() + 1;
    const auto buttons = PrefButtons();
    int n = 0;
    int32_t first = 0;
    for (int32_t j = 1; j <= LastOfferedPref; ++j) {
        if (Prefs[j].Region != region) continue;
        if (first == 0) {
            first = j;
            CurrentPref = j;
        }
        // A region with more prefectures than buttons offers the first eleven.
        if (n == PrefButtonCount) break;
        TRadioButton* button = buttons[static_cast<size_t>(n++)];
        button->Show();
        button->SetCaption(PrefNames[j]);
    }
    // A region without prefectures has nothing to select or show.
    if (first == 0) return;
    RadioButton1->SetChecked(true); // runs RadioButtonClick when another button was selected
    ShowCities(first);
}

void TCityForm::RadioButtonClick(TObject* Sender) {
    StoreChecks(CurrentPref);
    CheckListBox1->Clear();
    const std::wstring& caption = dynamic_cast<TControl&>(*Sender).Caption();
    // A caption that names no offered prefecture (a button still showing its placeholder)
    // falls back to prefecture 1.
    int32_t j = 1;
    for (int32_t k = 1; k <= LastOfferedPref; ++k)
        if (PrefNames[k] == caption) {
            j = k;
            break;
        }
    ShowCities(j);
    CurrentPref = j;
}

// The memo lists every ticked municipality of the catalogue in catalogue order, one TAB
// between two names.
void TCityForm::CheckListBox1Click(TObject*) {
    Screen->SetCursor(crHourGlass);
    StoreChecks(CurrentPref);
    Memo1->Clear();
    std::wstring s;
    for (int32_t i = 1; i <= Main::CityCount; ++i) {
        if (Cities[i].Selected != 1) continue;
        if (!TrimView(s).empty()) s += L'\t';
        s += CityNames[i];
    }
    Memo1->Add(s);
    BitBtn1->SetEnabled(!TrimView(s).empty());
    Screen->SetCursor(crDefault);
}

void TCityForm::Button2Click(TObject*) {
    for (int i = 0; i < CheckListBox1->Count(); ++i)
        CheckListBox1->SetChecked(i, true);
    CheckListBox1Click(this);
}

void TCityForm::Button3Click(TObject*) {
    for (int i = 0; i < CheckListBox1->Count(); ++i)
        CheckListBox1->SetChecked(i, false);
    CheckListBox1Click(this);
}

// A tick toggled with Space has had no refresh yet: store the shown prefecture once more.
void TCityForm::BitBtn1Click(TObject*) {
    StoreChecks(CurrentPref);
}

void TCityForm::BitBtn2Click(TObject*) {
    Memo1->Clear();
}
