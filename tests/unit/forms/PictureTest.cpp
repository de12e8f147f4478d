// The program's pictures drawn by TImage: decoded, scaled and transparent as laid out.
#include <gtest/gtest.h>

#include "forms/controls/Image.h"
#include "forms/core/Application.h"
#include "forms/core/Form.h"
#include "tests/unit/forms/Drawing.h"

namespace {
constexpr TColor Background = RgbColor(200, 30, 90);

const TLayoutRow PictureRows[] = {
    {.Name = L"Banner",
     .Kind = L"TImage",
     .Width = 10,
     .Height = 10,
     .Picture = L"TITLEBANNER",
     .Transparent = true,
     .AutoSize = true},
    {.Name = L"Org",
     .Kind = L"TImage",
     .Top = 50,
     .Width = 120,
     .Height = 43,
     .Picture = L"ORGLOGO",
     .Stretch = true},
    {.Name = L"Firm",
     .Kind = L"TImage",
     .Top = 100,
     .Width = 230,
     .Height = 43,
     .Picture = L"FIRMLOGO",
     .Stretch = true},
};
const TFormLayout PictureLayout{.ClassName = L"TPictureForm",
                                .ClientWidth = 400,
                                .ClientHeight = 150,
                                .Color = Background,
                                .Controls = PictureRows};

class TPictureForm : public TForm {
public:
    TPictureForm() : TForm(PictureLayout) {
        Declare(Banner, L"Banner");
        Declare(Org, L"Org");
        Declare(Firm, L"Firm");
    }
    TImage* Banner = nullptr;
    TImage* Org = nullptr;
    TImage* Firm = nullptr;
};

int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}
} // namespace

TEST(PictureTest, PicturesAreDrawnFromTheResourcesOnTheParentsBackground) {
    TApplication app;
    app.Initialize();
    TPictureForm* form = nullptr;
    app.CreateForm(form);
    const COLORREF background = ColorToRGB(Background);

    // Auto-size takes the bitmap's size; its white shows the background.
    RECT r;
    GetClientRect(form->Banner->Handle(), &r);
    EXPECT_EQ(r.right, 390);
    EXPECT_EQ(r.bottom, 40);
    const Drawing banner(form->Banner->Handle());
    EXPECT_EQ(banner.At(1, 1), background);
    EXPECT_EQ(banner.At(389, 39), background);
    EXPECT_EQ(banner.At(20, 35), RGB(0, 122, 61)); // the green underline

    // The PNG's alpha lets the background through at its corners; the emblem is drawn.
    const Drawing org(form->Org->Handle());
    EXPECT_EQ(org.At(0, 0), background);
    EXPECT_LT(Distance(org.At(5, 21), RGB(24, 48, 104)), 60);

    // The JPEG fills the control: its band on the left, its light ground on the right.
    const Drawing firm(form->Firm->Handle());
    EXPECT_LT(Distance(firm.At(2, 21), RGB(24, 48, 104)), 40);
    EXPECT_LT(Distance(firm.At(228, 41), RGB(236, 242, 250)), 40);
}
