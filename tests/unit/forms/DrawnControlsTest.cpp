// Buttons with a glyph, as drawn in their enabled and disabled states; edit fields with a
// length limit and without a border; the panel's bevels; a word-wrapped label's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "forms/controls/BitBtn.h"
#include "forms/controls/Edit.h"
#include "forms/controls/Label.h"
#include "forms/controls/Panel.h"
#include "forms/core/Application.h"
#include "forms/core/Form.h"
#include "tests/unit/forms/Drawing.h"

namespace {
// A dark red, which stands out from the light face as text must (pure red would not).
const TFontSpec RedFont{L"MS Shell Dlg", 13, DEFAULT_CHARSET, RgbColor(192, 0, 0)};
const TFontSpec PaleFont{L"MS Shell Dlg", 13, DEFAULT_CHARSET, RgbColor(255, 200, 200)};
const TLayoutRow GlyphRows[] = {
    {.Name = L"Calc",
     .Kind = L"TBitBtn",
     .Left = 10,
     .Top = 10,
     .Width = 97,
     .Height = 25,
     .Caption = L"計算",
     .TabOrder = 0,
     .Glyph = L"CALCGLYPH",
     .ModalResult = 1},
    {.Name = L"Cancel",
     .Kind = L"TBitBtn",
     .Left = 120,
     .Top = 10,
     .Width = 89,
     .Height = 25,
     .Caption = L"キャンセル",
     .TabOrder = 1,
     .Glyph = L"CANCELGLYPH",
     .ModalResult = 2,
     .Cancel = true},
    {.Name = L"Name",
     .Kind = L"TEdit",
     .Left = 10,
     .Top = 50,
     .Width = 170,
     .Height = 20,
     .TabOrder = 2,
     .MaxLength = 4},
    {.Name = L"Step",
     .Kind = L"TEdit",
     .Left = 10,
     .Top = 80,
     .Width = 200,
     .Height = 19,
     .Caption = L" STEP",
     .Color = RgbColor(192, 220, 192),
     .TabOrder = 3,
     .Borderless = true},
    {.Name = L"Note",
     .Kind = L"TLabel",
     .Left = 120,
     .Top = 110,
     .Width = 100,
     .Height = 20,
     .Caption = L"ただ今計算中",
     .Font = &RedFont},
    {.Name = L"Wrapped",
     .Kind = L"TLabel",
     .Left = 215,
     .Top = 45,
     .Width = 80,
     .Height = 110,
     .Caption = L"このシステムは、2010年時点のデータを用いたBrisantaを地方公共団体等で独自に",
     .Font = &RedFont,
     .WordWrap = true},
    {.Name = L"Bevels",
     .Kind = L"TPanel",
     .Left = 10,
     .Top = 110,
     .Width = 100,
     .Height = 40,
     .Caption = L"",
     .BevelInner = TBevelCut::Lowered,
     .BevelOuter = TBevelCut::Raised},
};
const TFormLayout GlyphLayout{
    .ClassName = L"TGlyphForm", .ClientWidth = 300, .ClientHeight = 160, .Controls = GlyphRows};

class TGlyphForm : public TForm {
public:
    TGlyphForm() : TForm(GlyphLayout) {
        Declare(Calc, L"Calc");
        Declare(Cancel, L"Cancel");
        Declare(Name, L"Name");
        Declare(Step, L"Step");
        Declare(Bevels, L"Bevels");
        Declare(Note, L"Note");
        Declare(Wrapped, L"Wrapped");
    }
    TBitBtn *Calc = nullptr, *Cancel = nullptr;
    TEdit *Name = nullptr, *Step = nullptr;
    TPanel* Bevels = nullptr;
    TLabel *Note = nullptr, *Wrapped = nullptr;
};

bool Reddish(COLORREF c) {
    return GetRValue(c) > 100 && GetGValue(c) < 60 && GetBValue(c) < 60;
}

// The left edge of a label, narrower than any character, as it prints itself into a DC whose text
// takes that much extra room after each character.
std::vector<COLORREF> LineStarts(const TLabel& label, int characterExtra) {
    RECT client;
    GetClientRect(label.Handle(), &client);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SetTextCharacterExtra(dc, characterExtra);
    SendMessageW(label.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<COLORREF> strip;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < 6; ++x)
            strip.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return strip;
}

class DrawnControlsTest : public testing::Test {
protected:
    void SetUp() override {
        app.Initialize();
        app.CreateForm(form);
        form->Show();
        app.ProcessMessages();
    }
    TApplication app;
    TGlyphForm* form = nullptr;
};
} // namespace

TEST_F(DrawnControlsTest, GlyphsComeFromTheResourcesWithTheirDisabledImages) {
    EXPECT_EQ(form->Calc->Glyph().Width(), 16);   // one image
    EXPECT_EQ(form->Cancel->Glyph().Width(), 16); // two side by side
    EXPECT_EQ(form->Cancel->Glyph().Height(), 16);
    EXPECT_GT(Drawing(form->Cancel->Handle()).Count(Reddish), 20);
    form->Cancel->SetEnabled(false);
    EXPECT_EQ(Drawing(form->Cancel->Handle()).Count(Reddish), 0);

    // The disabled calculate glyph is made from the normal one: the shape in the shadow
    // colour.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    auto isShadow = [&](COLORREF c) { return c == shadow; };
    const int enabledShadow = Drawing(form->Calc->Handle()).Count(isShadow);
    form->Calc->SetEnabled(false);
    EXPECT_GT(Drawing(form->Calc->Handle()).Count(isShadow), enabledShadow + 30);
}

TEST_F(DrawnControlsTest, EditFieldsTakeTheirLimitAndOptionalBorder) {
    form->Name->SetFocus();
    for (wchar_t ch : std::wstring(L"地域名称欄"))
        SendMessageW(form->Name->Handle(), WM_CHAR, ch, 1);
    EXPECT_EQ(form->Name->Text(), L"地域名称");
    EXPECT_TRUE(GetWindowLongPtrW(form->Name->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(GetWindowLongPtrW(form->Step->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(GetWindowLongPtrW(form->Step->Handle(), GWL_STYLE) & (WS_BORDER | ES_READONLY));
    EXPECT_EQ(form->Step->Text(), L" STEP");
    EXPECT_EQ(Drawing(form->Step->Handle()).At(150, 10), RGB(192, 220, 192));
}

TEST_F(DrawnControlsTest, APanelDrawsItsOuterRaisedAndInnerLoweredBevels) {
    const Drawing panel(form->Bevels->Handle());
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(panel.At(0, 20), light);
    EXPECT_EQ(panel.At(99, 20), dark);
    EXPECT_EQ(panel.At(1, 20), dark);
    EXPECT_EQ(panel.At(98, 20), light);
    EXPECT_EQ(panel.At(50, 1), dark);
    EXPECT_EQ(panel.At(50, 38), light);
    EXPECT_EQ(panel.At(50, 20), GetSysColor(COLOR_BTNFACE));
}

// The step line's fixed background, the note's fixed text colour and the panel's face follow
// the user's scheme while high contrast is on, and come back when it is off.
TEST_F(DrawnControlsTest, WithHighContrastFixedColoursGiveWayToTheSystemColours) {
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    auto isText = [&](COLORREF c) { return c == text; };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        SetHighContrast(on);
        EXPECT_EQ(Drawing(form->Step->Handle()).At(150, 10),
                  on ? GetSysColor(COLOR_WINDOW) : RGB(192, 220, 192));
        const Drawing note(form->Note->Handle());
        EXPECT_EQ(note.Count(Reddish) > 20, !on);
        EXPECT_EQ(note.Count(isText) > 20, on);
        EXPECT_EQ(Drawing(form->Bevels->Handle()).At(50, 20),
                  GetSysColor(on ? COLOR_WINDOW : COLOR_BTNFACE));
    }
}

// Without high contrast too, a fixed colour that hardly stands out from what lies behind it
// gives way to the scheme's pair: a pale text to the scheme's text for that background, a
// dark fixed background under the scheme's window text to the window's colour.
TEST_F(DrawnControlsTest, AFixedColourTooCloseToItsBackgroundGivesWayToTheSchemesPair) {
    SetHighContrast(false);
    form->Note->SetFont(TFont(PaleFont));
    const COLORREF buttonText = GetSysColor(COLOR_BTNTEXT);
    const Drawing note(form->Note->Handle());
    EXPECT_EQ(note.Count([](COLORREF c) { return c == RGB(255, 200, 200); }), 0);
    EXPECT_GT(note.Count([&](COLORREF c) { return c == buttonText; }), 20);

    form->Step->SetColor(RgbColor(0, 40, 0));
    EXPECT_EQ(Drawing(form->Step->Handle()).At(150, 10), GetSysColor(COLOR_WINDOW));
}

// The lines are broken where the label was measured for, whatever DC it is painted into: a
// DC that spaces the text wider still gets the same characters at the start of each line.
TEST_F(DrawnControlsTest, AWrappedLabelBreaksItsLinesAlikeInWhateverDcItIsPaintedInto) {
    const std::vector<COLORREF> plain = LineStarts(*form->Wrapped, 0);
    const int ink = static_cast<int>(std::count_if(plain.begin(), plain.end(), Reddish));
    EXPECT_GT(ink, 30); // the first characters of several lines
    EXPECT_TRUE(LineStarts(*form->Wrapped, 4) == plain) << "other characters begin its lines";
}
