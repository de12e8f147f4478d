// The form builder's checks of a layout against the form's declarations: every one of
// them stops a broken layout with its own message.
#include <gtest/gtest.h>

#include <vector>

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "runtime/Exception.h"
#include "tests/support/Raised.h"

namespace {
// The form's side of the comparison: one declared control and one declared handler, against which
// the rows of each case are checked.
class TBuiltForm : public TForm {
public:
    explicit TBuiltForm(const TFormLayout& layout) : TForm(layout) {
        Declare(Button1, L"Button1");
        Handler(L"Button1Click", &TBuiltForm::Button1Click);
    }
    TButton* Button1 = nullptr;
    void Button1Click(TObject*) {}
};

// With its defaults this row matches the form exactly, so a case changes only what it is about; a
// null onClick leaves the row without a handler.
TLayoutRow Button(const wchar_t* name = L"Button1", const wchar_t* onClick = L"Button1Click") {
    return {.Name = name, .Kind = L"TButton", .Width = 80, .Height = 25, .OnClick = onClick};
}

TEST(FormBuildTest, EveryMismatchBetweenLayoutAndFormIsAnError) {
    TApplication app;
    app.Initialize();
    TLayoutRow otherKind = Button();
    otherKind.Kind = L"TEdit";
    TLayoutRow unknownParent = Button();
    unknownParent.Parent = L"Nowhere";
    const struct {
        std::vector<TLayoutRow> rows;
        std::wstring error; // empty: the layout is right
    } cases[] = {
        {{Button()}, L""},
        {{}, L"部品 Button1 がレイアウトにありません。"},
        {{Button(), Button(L"Extra", nullptr)},
         L"レイアウトの部品 Extra がフォームに宣言されていません。"},
        {{otherKind}, L"部品 Button1 の種類がレイアウトと異なります。"},
        {{unknownParent}, L"レイアウトが指定した親の部品 Nowhere がありません。"},
        {{Button(L"Button1", L"Nope")}, L"レイアウトが指定した処理 Nope がありません。"},
        {{Button(L"Button1", nullptr)},
         L"処理 Button1Click はレイアウトのどこにも割り当てられていません。"},
    };
    for (const auto& c : cases) {
        const TFormLayout layout{
            .ClassName = L"TBuiltForm", .ClientWidth = 100, .ClientHeight = 50, .Controls = c.rows};
        TBuiltForm form(layout);
        // Two cases break two rules at once: without rows, and with the handler Nope, Button1Click
        // is left unassigned as well. Their expected texts fix which mismatch is reported first.
        const auto error = Raised<Exception>([&] { form.Build(); });
        // A build that raises nothing counts as the empty text, so the matching layout passes only
        // when Build succeeds.
        EXPECT_EQ(error ? error->Message() : L"", c.error);
    }
}
} // namespace
