/*
 * Sets up the dialog on a small invented catalogue and lets tests drive it and look at its state.
 * SetUp writes the catalogue file, creates the forms and wraps a number of event handlers so that
 * each run leaves its name in chain_. Clicks and keys reach the controls as window messages, while
 * the reading helpers return the list, the ticks, the visible buttons and the selected rows.
 */
#include "tests/unit/dialog/DialogFixture.h"

#include <utility>

#include "catalogue/CityCalc.h"
#include "runtime/Exception.h"

using namespace CityCalc;

namespace {
// The program's main window stands first, as in the program: the dialog is not the main
// form.
const TFormLayout StandInLayout{
    .ClassName = L"TStandInMain", .Caption = L"main", .ClientWidth = 100, .ClientHeight = 100};

class TStandInMain : public TForm {
public:
    TStandInMain() : TForm(StandInLayout) {}
};
TStandInMain* StandIn = nullptr;
} // namespace

// The order of the rows matters, because tests name rows by number: 1 to 4 are Hokkai's, 5 and 6
// Chishima's, and Tokyo's thirty begin at 13. Codes count up from 1001.
std::string DialogCatalogue() {
    std::string bytes = Header;
    int code = 1000;
    auto add = [&](const std::string& pref, int no, int region,
                   std::initializer_list<const char*> cities) {
        for (const char* city : cities)
            bytes += Row(pref, no, city, ++code, region);
    };
    add("Hokkai", 1, 1, {"Sapporo", "Hakodate", "Asahikawa", "Otaru"});
    add("Chishima", 2, 1, {"Etorofu", "Kunashiri"});
    add("Aomori", 3, 2, {"Aomori-shi", "Hirosaki"});
    add("Iwate", 4, 2, {"Morioka", "Hanamaki"});
    add("Miyagi", 5, 2, {"Sendai"});
    add("Akita", 6, 2, {"Akita-shi"});
    for (int i = 1; i <= 30; ++i)
        bytes += Row("Tokyo", 7, "Ward" + std::to_string(i), ++code, 3);
    add("Niigata", 8, 4, {"Niigata-shi"});
    add("Osaka", 9, 5, {"Osaka-shi"});
    add("Hiroshima", 10, 6, {"Hiroshima-shi"});
    add("Fukuoka", 11, 7, {"Fukuoka-shi", "Kitakyushu"});
    add("Saga", 12, 7, {"Saga-shi"});
    return bytes;
}

void DialogFixture::SetUp() {
    CatalogueFixture::SetUp();
    WriteCatalogue(DialogCatalogue());
    app.Initialize();
    app.OnException = [this](const Exception& e) { errors.push_back(e.Message()); };
    app.CreateForm(StandIn);
    app.CreateForm(CityForm);
    // Recording has to follow CreateForm, since Record wraps the handler that the event already
    // holds.
    Record(Form().OnActivate, L"FormActivate");
    Record(Form().RadioGroup1->OnClick, L"RadioGroup1Click");
    for (int n = 1; n <= 11; ++n) {
        auto* button =
            dynamic_cast<TRadioButton*>(Form().FindComponent(L"RadioButton" + std::to_wstring(n)));
        // The eleven buttons share one name, so a chain tells that a prefecture button was clicked
        // but not which one.
        Record(button->OnClick, L"RadioButtonClick");
    }
    Record(Form().CheckListBox1->OnClick, L"CheckListBox1Click");
    Record(Form().Button2->OnClick, L"Button2Click");
    Record(Form().Button3->OnClick, L"Button3Click");
    Record(Form().BitBtn1->OnClick, L"BitBtn1Click");
    Record(Form().BitBtn2->OnClick, L"BitBtn2Click");
}

void DialogFixture::TearDown() {
    // Handles messages still in the queue while the fixture's members exist; GoogleTest destroys
    // the fixture only after TearDown.
    app.ProcessMessages();
}

void DialogFixture::Record(TNotifyEvent& event, const wchar_t* name) {
    // The old handler is copied into inner before the assignment replaces it. Whether this is the
    // activation event is settled here by address, as the wrapper later sees only the sender.
    event = [this, inner = event, name,
             activation = &event == &Form().OnActivate](TObject* sender) {
        if (!chain_.empty() && chain_.back() != L'(') chain_ += L' ';
        chain_ += name;
        chain_ += L'(';
        // Closing in a destructor keeps the brackets balanced even if the handler throws. With
        // nothing nested, "A(" shrinks to "A"; with B run inside, "A(B" becomes "A(B)".
        struct Close {
            std::wstring& chain;
            ~Close() {
                if (chain.back() == L'(')
                    chain.pop_back();
                else
                    chain += L')';
            }
        } close{chain_};
        inner(sender);
        // Runs before the bracket closes, so handlers that OnShown triggers are recorded as nested
        // in the activation.
        if (activation && OnShown) OnShown();
    };
}

std::wstring DialogFixture::TakeChain() {
    return std::exchange(chain_, {});
}

void DialogFixture::WriteCatalogue(const std::string& bytes) {
    folder_.Write(L"System\\CityList.csv", bytes);
}

void DialogFixture::Show() {
    Form().Show();
    app.ProcessMessages();
}

void DialogFixture::ClickRegion(int index) {
    // A sent message returns only after it is handled, so the chain can be read straight away.
    SendMessageW(Form().RadioGroup1->Button(index)->Handle(), BM_CLICK, 0, 0);
}

void DialogFixture::ClickPref(int n) {
    auto* button =
        dynamic_cast<TRadioButton*>(Form().FindComponent(L"RadioButton" + std::to_wstring(n)));
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
}

void DialogFixture::ClickItem(int index, bool onCheckBox) {
    const HWND list = Form().CheckListBox1->Handle();
    RECT r{}, client{};
    GetClientRect(list, &client);
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    // Only the left and right edges are compared, which catches items scrolled off sideways. The
    // rectangle is read again because scrolling moves the item.
    if (r.left < 0 || r.right > client.right) { // scrolled into view, as the user would
        SendMessageW(list, LB_SETTOPINDEX, index, 0);
        SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    }
    const int x = onCheckBox ? r.left + 6 : r.left + TCheckListBox::CheckWidth + 10;
    const int y = (r.top + r.bottom) / 2;
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void DialogFixture::Key(UINT key) {
    // Posted so that the key passes through the application's message loop; a sent one would go
    // straight to the window procedure. The caller chooses the target by setting the focus.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    app.ProcessMessages();
}

void DialogFixture::Char(wchar_t ch) {
    PostMessageW(GetFocus(), WM_CHAR, ch, 1);
    app.ProcessMessages();
}

std::vector<std::wstring> DialogFixture::ListNames() const {
    std::vector<std::wstring> names;
    const TCheckListBox& list = *Form().CheckListBox1;
    names.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Item(i));
    return names;
}

std::vector<int> DialogFixture::TickedItems() const {
    std::vector<int> ticked;
    const TCheckListBox& list = *Form().CheckListBox1;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Checked(i)) ticked.push_back(i);
    return ticked;
}

std::vector<std::wstring> DialogFixture::VisiblePrefButtons() const {
    std::vector<std::wstring> captions;
    for (int n = 1; n <= 11; ++n) {
        const auto* button = dynamic_cast<const TWinControl*>(
            Form().FindComponent(L"RadioButton" + std::to_wstring(n)));
        if (!button) {
            ADD_FAILURE() << "the form has no windowed RadioButton" << n;
            continue;
        }
        // IsWindowVisible also requires visible parents, so a hidden dialog yields no captions.
        if (IsWindowVisible(button->Handle())) captions.push_back(button->Caption());
    }
    return captions;
}

std::wstring DialogFixture::MemoText() const {
    std::wstring text;
    for (const std::wstring& line : Form().Memo1->Lines())
        text += line + L"\n";
    return text;
}

std::vector<int> DialogFixture::SelectedRows() const {
    std::vector<int> rows;
    // Searches the whole table, not just the loaded rows, so a selection left beyond them shows up
    // too.
    for (int i = 1; i <= MaxCities; ++i)
        if (Cities[i].Selected == 1) rows.push_back(i);
    return rows;
}
