/*
 * Creates the program's hidden owner window, pumps messages and shows errors in a box. Handle is
 * null until Initialize has run. The flag terminated_ joins the two loops: a WM_QUIT taken by
 * ProcessMessages, perhaps inside a handler that Run dispatched, sets it so that Run stops too.
 */
#include "forms/Application.h"

#include <cwctype>

#include "runtime/Exception.h"

TApplication* Application = nullptr;

namespace {
constexpr wchar_t WindowClass[] = L"TApplication";

LRESULT CALLBACK ApplicationWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::wstring ExePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A completely filled buffer means the path was cut off, so the size doubles from MAX_PATH
        // until the path fits. A failed call returns 0 and gives an empty path.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
} // namespace

std::wstring DefaultApplicationTitle(const std::wstring& exePath) {
    // The folder goes first, so that a dot in its name is not taken for the extension's:
    // C:\My.Apps\CityMAP.exe becomes CityMAP, then Citymap.
    const size_t slash = exePath.find_last_of(L"\\/:");
    std::wstring name = slash == std::wstring::npos ? exePath : exePath.substr(slash + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    for (size_t i = 1; i < name.size(); ++i) name[i] = static_cast<wchar_t>(std::towlower(name[i]));
    return name;
}

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
    if (handle_) DestroyWindow(handle_);
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    // A second call changes nothing. The first replaces any title set before it.
    if (handle_) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ApplicationWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = WindowClass;
    RegisterClassExW(&wc);
    title_ = DefaultApplicationTitle(ExePath());
    // A zero-size popup that is never shown as a window but gives the program one owner.
    handle_ = CreateWindowExW(0, WindowClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                              nullptr, nullptr, wc.hInstance, nullptr);
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    if (handle_) SetWindowTextW(handle_, title_.c_str());
}

bool TApplication::DispatchOne(const MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!DispatchOne(msg)) break;
    }
}

void TApplication::Run() {
    MSG msg;
    while (!terminated_ && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchOne(msg);
}

void TApplication::Terminate() {
    // The flag alone would not wake a loop that is waiting in GetMessageW; the quit message does.
    terminated_ = true;
    PostQuitMessage(0);
}

void TApplication::HandleException(const std::exception& error) {
    std::wstring text;
    if (const auto* e = dynamic_cast<const Exception*>(&error)) {
        text = e->Message();
    } else {
        const std::string narrow = error.what();
        text.assign(narrow.begin(), narrow.end());
    }
    // "Disk full" gets a period, "Done!" does not, because "!" sorts before ".".
    if (!text.empty() && text.back() > L'.') text += L'.';
    MessageBoxW(handle_, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}
