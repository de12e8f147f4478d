// Stands in for a PDF viewer in the test prefixes. Under test (BRISANTA_STANDIN_PDF_LOG
// set) it records the document it was asked to open and the folder it was started in, one
// "key=value" line each, appended in UTF-8 to that file, then ends. Tried by hand
// (scripts/run) it shows the manual as a viewer would: a window that names the document
// and shows its first page, drawn at build time into manual-pages\NAME.png beside this
// program, until the user closes it.
#include <windows.h>

#include <shellapi.h>

#include <objidl.h>
// GDI+'s headers use min and max unqualified.
#include <algorithm>
using std::max; // NOLINT(misc-unused-using-decls): used by the GDI+ headers below
using std::min; // NOLINT(misc-unused-using-decls)
#include <gdiplus.h>

#include <cstdio>
#include <memory>
#include <string>

#include "runtime/PathParts.h"
#include "runtime/Utf8.h"

namespace {
constexpr wchar_t WindowClass[] = L"BrisantaPdfStandin";
constexpr int Margin = 8, TextHeight = 40;

int Record(const wchar_t* log, const wchar_t* document) {
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    FILE* f = _wfopen(log, L"ab");
    if (!f) return 1;
    std::fprintf(f, "document=%s\ncwd=%s\n", WideToUtf8(document).c_str(), WideToUtf8(cwd).c_str());
    std::fclose(f);
    return 0;
}

struct Viewer {
    std::wstring document;
    std::unique_ptr<Gdiplus::Bitmap> page;
    HFONT font = nullptr;
    // The window that was in front when the shell started the viewer: the program's.
    HWND before = nullptr;
};
Viewer viewer;

// The drawn first page for a document: its name with .png in manual-pages\ beside this exe.
std::wstring PagePicture(const std::wstring& document) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring name = FileNameOf(document);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    return FolderOf(self) + L"\\manual-pages\\" + name + L".png";
}

void Paint(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    RECT text{Margin, Margin, client.right - Margin, Margin + TextHeight};
    const HGDIOBJ old = SelectObject(dc, viewer.font);
    SetBkMode(dc, TRANSPARENT);
    const std::wstring line = L"PDF ビューアーの代わりのデモです。開いた文書:\r\n" +
                              viewer.document +
                              (viewer.page ? L"" : L"\r\n(最初のページの画像がありません)");
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &text,
              DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    if (!viewer.page) return;
    // The page fits the rest of the window, in its own proportions.
    const int top = Margin * 2 + TextHeight;
    const int roomW = client.right - 2 * Margin, roomH = client.bottom - top - Margin;
    const int w = static_cast<int>(viewer.page->GetWidth()),
              h = static_cast<int>(viewer.page->GetHeight());
    if (roomW <= 0 || roomH <= 0 || w <= 0 || h <= 0) return;
    const double scale = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
    const int drawnW = static_cast<int>(w * scale), drawnH = static_cast<int>(h * scale);
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(viewer.page.get(), (client.right - drawnW) / 2, top, drawnW, drawnH);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        Paint(window, dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_SIZE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_CLOSE:
        // As on Windows, where closing a window brings the one behind it to the front.
        if (viewer.before && IsWindow(viewer.before)) SetForegroundWindow(viewer.before);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int Show(const std::wstring& document) {
    viewer.document = document;
    viewer.before = GetForegroundWindow();
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
    auto page = std::make_unique<Gdiplus::Bitmap>(PagePicture(document).c_str());
    if (page->GetLastStatus() == Gdiplus::Ok) viewer.page = std::move(page);
    viewer.font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0,
                              0, 0, L"MS UI Gothic");

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = WindowClass;
    RegisterClassW(&wc);
    const std::wstring caption = FileNameOf(document) + L" - PDF ビューアー (デモ)";
    const HWND window =
        CreateWindowExW(0, WindowClass, caption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 520, 760, nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    viewer.page.reset();
    DeleteObject(viewer.font);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring document = argv && argc > 1 ? argv[1] : L"";
    LocalFree(argv);
    wchar_t log[MAX_PATH];
    if (GetEnvironmentVariableW(L"BRISANTA_STANDIN_PDF_LOG", log, MAX_PATH))
        return Record(log, document.c_str());
    return Show(document);
}
