// What the toolkit raises when the system refuses it a window or a resource is missing is
// shown to the user by the error report: a plain Japanese sentence, then for a refused call
// its name and code.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "forms/core/Application.h"
#include "forms/core/WinControl.h"
#include "forms/graphics/Glyph.h"
#include "forms/graphics/Picture.h"
#include "runtime/Exception.h"
#include "runtime/ScopeExit.h"
#include "tests/support/Raised.h"
#include "tests/unit/forms/ListForm.h"

namespace {
// Every window this thread tries to make while it lives is refused, as a hook of another
// program may do.
class TRefusedWindows {
public:
    TRefusedWindows() : hook_(SetWindowsHookExW(WH_CBT, &Refuse, nullptr, GetCurrentThreadId())) {}
    ~TRefusedWindows() { UnhookWindowsHookEx(hook_); }
    TRefusedWindows(const TRefusedWindows&) = delete;
    TRefusedWindows& operator=(const TRefusedWindows&) = delete;
    explicit operator bool() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam) {
        return code == HCBT_CREATEWND ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
};

// A window class of the toolkit's own, registered the toolkit's way.
struct TOwnClass : TWinControl {
    using TWinControl::RegisterOwnClass;
};
constexpr wchar_t OwnClassName[] = L"TErrorTextOwnClass";

void RegisterForeignClass(const wchar_t* name) {
    WNDCLASSEXW other{};
    other.cbSize = sizeof other;
    other.lpfnWndProc = &DefWindowProcW;
    other.hInstance = GetModuleHandleW(nullptr);
    other.lpszClassName = name;
    ASSERT_TRUE(RegisterClassExW(&other));
}

TEST(ErrorTextTest, TheToolkitsErrorsTellTheUserInJapanese) {
    const struct {
        const char* input;
        std::function<void()> fail;
        std::wstring start; // of the message
    } cases[] = {
        {"the application's window class name taken by another class",
         [] {
             WNDCLASSEXW other{};
             other.cbSize = sizeof other;
             other.lpfnWndProc = &DefWindowProcW;
             other.hInstance = GetModuleHandleW(nullptr);
             other.lpszClassName = L"TApplication";
             ASSERT_TRUE(RegisterClassExW(&other));
             const TScopeExit unregister(
                 [] { UnregisterClassW(L"TApplication", GetModuleHandleW(nullptr)); });
             TApplication app;
             app.Initialize();
         },
         L"ウィンドウクラスを登録できませんでした（RegisterClassExW、コード "
         L"1410）。"},
        {"a control's window class name taken by another class",
         [] {
             RegisterForeignClass(OwnClassName);
             const TScopeExit unregister(
                 [] { UnregisterClassW(OwnClassName, GetModuleHandleW(nullptr)); });
             TOwnClass::RegisterOwnClass(OwnClassName);
         },
         L"ウィンドウクラスを登録できませんでした（RegisterClassExW、コード "
         L"1410）。"},
        {"the application's window refused",
         [] {
             TApplication app;
             const TRefusedWindows refused;
             ASSERT_TRUE(refused);
             app.Initialize();
         },
         L"ウィンドウを作成できませんでした（CreateWindowExW、コード "},
        {"a form's window refused",
         [] {
             TApplication app;
             app.Initialize();
             const TRefusedWindows refused;
             ASSERT_TRUE(refused);
             TListForm* form = nullptr;
             app.CreateForm(form);
         },
         L"ウィンドウを作成できませんでした（CreateWindowExW、コード "},
        {"a picture missing from the resources", [] { TPicture picture(L"NOSUCHPICTURE"); },
         L"画像 NOSUCHPICTURE がプログラムのリソースにありません。"},
        {"a picture resource whose bytes are no picture",
         [] { TPicture picture(L"BROKENPICTURE"); },
         L"画像 BROKENPICTURE を読み込めませんでした。"},
        {"a glyph missing from the resources", [] { TGlyph().Load(L"NOSUCHGLYPH"); },
         L"ボタンの画像 NOSUCHGLYPH がプログラムのリソースにありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto error = Raised<Exception>(c.fail);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->Message().starts_with(c.start))
            << testing::PrintToString(error->Message());
    }
}

TEST(ErrorTextTest, AControlsClassRefusedOnceIsRegisteredAtTheNextTry) {
    // Refused while another class held the name, it is not the toolkit's yet: once the name
    // is free, the next try registers it.
    const auto refused = Raised<Exception>([] {
        RegisterForeignClass(OwnClassName);
        const TScopeExit unregister(
            [] { UnregisterClassW(OwnClassName, GetModuleHandleW(nullptr)); });
        TOwnClass::RegisterOwnClass(OwnClassName);
    });
    ASSERT_TRUE(refused);
    TOwnClass::RegisterOwnClass(OwnClassName);
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), OwnClassName, &registered));
    EXPECT_NE(registered.lpfnWndProc, &DefWindowProcW);
}
} // namespace
