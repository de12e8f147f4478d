#include "forms/core/Form.h"

#include <algorithm>

#include "forms/core/Application.h"
#include "forms/graphics/DpiFunctions.h"
#include "forms/services/ErrorGuard.h"

namespace {
// Sent by Windows 8.1 and later; the headers name it only for a newer target than Vista.
constexpr UINT WmDpiChanged = 0x02E0;
} // namespace

TForm::TForm(const TFormLayout& layout) : layout_(layout), formStyle_(layout.FormStyle) {
    SetName(layout.ClassName + 1); // "TForm1" names the form "Form1"
    SetVisible(false);
}

TForm::~TForm() {
    if (Application && Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
}

TWinControl::TCreateParams TForm::CreateParams() const {
    TCreateParams p{layout_.ClassName, WS_CAPTION | WS_BORDER | WS_CLIPCHILDREN, 0, false};
    if (layout_.BorderStyle == TFormBorderStyle::Dialog) {
        p.Style |= WS_POPUP;
        p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    } else {
        if (layout_.BorderIcons & biMinimize) p.Style |= WS_MINIMIZEBOX;
        if (layout_.BorderIcons & biMaximize) p.Style |= WS_MAXIMIZEBOX;
    }
    if (layout_.BorderIcons & biSystemMenu) p.Style |= WS_SYSMENU;
    if (formStyle_ == TFormStyle::StayOnTop) p.ExStyle |= WS_EX_TOPMOST;
    return p;
}

// Forms are owned by the application window, which carries the taskbar entry.
HWND TForm::ParentWindow() const {
    return Application->Handle();
}

void TForm::HandleCreated() {
    // The monitor the window came up on may have another DPI than its owner's.
    if (const int dpi = WindowDpi(Handle()); dpi != dpi_) ChangeDpi(dpi, nullptr);
    DpiChanged();
}

RECT TForm::WindowBounds() const {
    return {Left(), Top(), Left() + Width(), Top() + Height()};
}

// The icons at the sizes the DPI asks for, from the icon resource's images.
void TForm::DpiChanged() {
    if (!layout_.Icon) return;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    auto load = [&](int cx, int cy) {
        return reinterpret_cast<LPARAM>(LoadImageW(instance, layout_.Icon, IMAGE_ICON,
                                                   SystemMetricForDpi(cx, dpi_),
                                                   SystemMetricForDpi(cy, dpi_), LR_SHARED));
    };
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, load(SM_CXICON, SM_CYICON));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, load(SM_CXSMICON, SM_CYSMICON));
}

int TForm::InitialDpi() const {
    const TForm* owner = Application ? Application->MainForm() : nullptr;
    if (owner && owner != this && owner->Handle()) return owner->FormDpi();
    return WindowDpi(nullptr);
}

void TForm::LayOutFrame(int dpi) {
    dpi_ = dpi;
    RECT frame{0, 0, ScaleEdge(layout_.ClientWidth, dpi), ScaleEdge(layout_.ClientHeight, dpi)};
    const TCreateParams params = CreateParams();
    AdjustFrameForDpi(frame, params.Style, params.ExStyle, dpi);
    SetBounds(Left(), Top(), frame.right - frame.left, frame.bottom - frame.top);
}

void TForm::ChangeDpi(int dpi, const RECT* suggested) {
    if (suggested) {
        dpi_ = dpi;
        SetBounds(suggested->left, suggested->top, suggested->right - suggested->left,
                  suggested->bottom - suggested->top);
    } else {
        const int centreX = Left() + Width() / 2, centreY = Top() + Height() / 2;
        LayOutFrame(dpi);
        SetBounds(centreX - Width() / 2, centreY - Height() / 2, Width(), Height());
    }
    ApplyDpi();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// In the middle of the owner's monitor (the main form's, or the primary one), moved wholly
// into its work area where it fits; a form taller than the work area keeps its caption in it.
void TForm::Centre() {
    const TForm* owner = Application ? Application->MainForm() : nullptr;
    const HWND beside = owner && owner->Handle() ? owner->Handle() : Handle();
    const HMONITOR monitor = beside ? MonitorFromWindow(beside, MONITOR_DEFAULTTOPRIMARY)
                                    : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& screen = info.rcMonitor;
    const RECT& work = info.rcWork;
    auto place = [](LONG low, LONG high, LONG workLow, LONG workHigh, int size) {
        const LONG centred = (low + high - size) / 2;
        return static_cast<int>(std::max(workLow, std::min(centred, workHigh - size)));
    };
    SetBounds(place(screen.left, screen.right, work.left, work.right, Width()),
              place(screen.top, screen.bottom, work.top, work.bottom, Height()), Width(), Height());
}

void TForm::Show() {
    if (!Handle()) LayOutFrame(InitialDpi());
    if (layout_.Position == TPosition::ScreenCenter) Centre();
    SetVisible(true);
}

void TForm::VisibleChanged() {
    if (Visible()) HandleNeeded();
    if (!Handle()) return;
    if (Visible()) {
        if (this == Application->MainForm()) Application->ShowTaskbarEntry();
        ShowWindow(Handle(), SW_SHOW);
    } else {
        if (Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
        ShowWindow(Handle(), SW_HIDE);
    }
}

void TForm::Close() {
    if (modal_) {
        ModalResult = mrCancel; // the modal loop asks OnCloseQuery
        return;
    }
    if (!CloseQuery()) return;
    if (this == Application->MainForm())
        Application->Terminate();
    else
        Hide();
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    if (Handle())
        SetWindowPos(Handle(), style == TFormStyle::StayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0,
                     0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::FocusChanged(TWinControl* control) {
    activeControl_ = control;
    // The focused button looks like the default one; elsewhere the Default button does.
    const bool onButton = control && control->PushButton();
    for (const auto& component : Components())
        if (auto* button = dynamic_cast<TWinControl*>(component.get());
            button && button->PushButton())
            button->SetActiveLook(button == control || (!onButton && button->Default()));
}

void TForm::SetActiveControl(TWinControl* control) {
    if (Handle() && GetActiveWindow() == Handle() && control->CanFocus())
        control->SetFocus();
    else
        FocusChanged(control);
}

void TForm::Activated() {
    if (activeControl_ && activeControl_->CanFocus())
        activeControl_->SetFocus();
    else if (!SelectNext(nullptr, true, true))
        ::SetFocus(Handle());
    if (Application->ActiveForm() != this) {
        Application->SetActiveForm(this);
        if (OnActivate) OnActivate(this);
    }
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE: // close box, system menu, Alt+F4
        Close();
        return 0;
    case WM_QUERYENDSESSION: {
        // An error in the close query is reported but never refuses the session end.
        bool canClose = true;
        Application->SetQueryingEndSession(true);
        Guard([&] { canClose = CloseQuery(); });
        Application->SetQueryingEndSession(false);
        return canClose ? TRUE : FALSE;
    }
    case WmDpiChanged:
        ChangeDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ENDSESSION:
        if (wParam && this == Application->MainForm()) Application->Terminate();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            Activated();
            return 0;
        }
        break;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
