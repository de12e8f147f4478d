#include "forms/core/Application.h"

#include <commctrl.h>
#include <objbase.h>

#include <iterator>
#include <string_view>

#include "forms/core/Form.h"
#include "forms/services/ApplicationText.h"
#include "forms/services/ErrorGuard.h"
#include "forms/services/MessageBox.h"
#include "runtime/Exception.h"
#include "runtime/LastErrorWin32.h"

TApplication* Application = nullptr;

namespace {
constexpr wchar_t WindowClass[] = L"TApplication";
} // namespace

std::wstring TApplication::ExeName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

TApplication::TApplication() {
    Application = this;
    SetErrorSink([](const Exception& error) {
        if (Application) Application->HandleException(error);
    });
}

TApplication::~TApplication() {
    // The forms go before the window that owns theirs, the later ones first.
    while (!forms_.empty())
        forms_.pop_back();
    if (handle_) DestroyWindow(handle_);
    // The class goes with its application, so that a later one registers it anew.
    if (classRegistered_) UnregisterClassW(WindowClass, GetModuleHandleW(nullptr));
    com_.reset();
    if (Application == this) {
        Application = nullptr;
        SetErrorSink(nullptr);
    }
}

void TApplication::Initialize() {
    if (handle_) return;
    // Loads common controls 6 (from the manifest): themed controls and task dialogs.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(wc.hInstance, L"MAINICON");
    wc.lpszClassName = WindowClass;
    // Set first: the report of a failure below carries it.
    title_ = DefaultApplicationTitle(ExeName());
    if (!classRegistered_) {
        if (!RegisterClassExW(&wc))
            RaiseLastOSError(L"ウィンドウクラスを登録できませんでした", L"RegisterClassExW");
        classRegistered_ = true;
    }
    // A zero-size popup in the middle of the screen: never seen as a window, but its
    // taskbar entry is the program's, and it owns the forms.
    handle_ = CreateWindowExW(0, WindowClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                              0, 0, nullptr, nullptr, wc.hInstance, nullptr);
    if (!handle_) RaiseLastOSError(L"ウィンドウを作成できませんでした", L"CreateWindowExW");
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    if (handle_) SetWindowTextW(handle_, title_.c_str());
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_) mainForm_ = created;
    created->Build();
}

void TApplication::PopModal(TForm* form) {
    if (!modalForms_.empty() && modalForms_.back() == form) modalForms_.pop_back();
}

void TApplication::ShowTaskbarEntry() {
    if (handle_ && !IsWindowVisible(handle_))
        SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK TApplication::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TApplication* app = Application;
    if (app && app->handle_ == hwnd) {
        switch (msg) {
        case WM_ACTIVATE:
            // Activated from its taskbar entry: pass it on to the program's form.
            if (LOWORD(wParam) != WA_INACTIVE) {
                // Or to the message or dialog that the form waits for.
                TForm* form = app->activeForm_ ? app->activeForm_ : app->mainForm_;
                if (form && form->Handle() && IsWindowVisible(form->Handle())) {
                    const HWND target = IsWindowEnabled(form->Handle())
                                            ? form->Handle()
                                            : GetLastActivePopup(form->Handle());
                    if (target && IsWindowVisible(target) && IsWindowEnabled(target)) {
                        SetActiveWindow(target);
                        return 0;
                    }
                }
            }
            break;
        case WM_CLOSE:
            if (app->mainForm_) Guard([app] { app->mainForm_->Close(); });
            return 0;
        case WM_SETTINGCHANGE:
            // The system repaints every window with the new scheme after this.
            if (wParam == SPI_SETHIGHCONTRAST) ReadHighContrast();
            break;
        }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool TApplication::DispatchOne(const MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    bool handled = false;
    if (msg.message == WM_KEYDOWN) {
        if (TWinControl* control = TWinControl::FromHandle(msg.hwnd))
            // A key whose preview failed goes no further.
            if (!Guard([&] { handled = control->PreviewKey(msg); })) handled = true;
    }
    if (!handled) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    while (ProcessMessage()) {
    }
}

bool TApplication::ProcessMessage() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && DispatchOne(msg);
}

void TApplication::HandleMessage() {
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
        terminated_ = true;
        return;
    }
    DispatchOne(msg);
}

void TApplication::Run() {
    if (mainForm_ && !terminated_) mainForm_->Show();
    // The shell and the common dialogs want an apartment-threaded COM without OLE1 DDE
    // before their first use, which only a message handled below can bring; started after
    // the main window shows, it is no part of the wait for it.
    if (!com_ || FAILED(com_->Result()))
        com_.emplace(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    while (!terminated_)
        HandleMessage();
}

void TApplication::CancelDialogs() {
    // The message boxes, task dialogs and the save dialog are the system's dialog class;
    // the forms have classes of their own.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM) -> BOOL {
            wchar_t name[16] = L"";
            GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
            if (IsWindowVisible(hwnd) && std::wstring_view(name) == L"#32770")
                PostMessageW(hwnd, WM_CLOSE, 0, 0);
            return TRUE;
        },
        0);
}

void TApplication::Terminate() {
    terminated_ = true;
    CancelDialogs();
    // Wakes the message loop without a WM_QUIT, which would end at once a message box
    // still to be shown on the way out (the report of an error that ended a run).
    if (handle_) PostMessageW(handle_, WM_NULL, 0, 0);
}

void TApplication::HandleException(const Exception& error) {
    if (OnException) {
        OnException(error);
        return;
    }
    CentredMessageBox(DialogOwner(), ErrorReportText(error.Message()), title_,
                      MB_OK | MB_ICONERROR);
}

HWND TApplication::DialogOwner() const {
    if (TForm* modal = ModalForm()) return modal->Handle();
    if (mainForm_ && mainForm_->Handle() && IsWindowVisible(mainForm_->Handle()))
        return mainForm_->Handle();
    return handle_;
}
