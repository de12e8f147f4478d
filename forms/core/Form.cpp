#include "forms/core/Form.h"

#include <algorithm>

#include "forms/core/Application.h"
#include "forms/graphics/DpiFunctions.h"
#include "forms/services/ErrorGuard.h"

namespace {
// Sent by Windows 8.1 and later, and by Windows 10 1703 and later first asking the size to
// suggest; the headers name them only for a newer target than Vista.
constexpr UINT WmDpiChanged = 0x02E0;
constexpr UINT WmGetDpiScaledSize = 0x02E4;

// The DPI a message carries, or 0 where no display has it: laid out at a DPI of 0, every
// control would be of no size.
int MessageDpi(WPARAM dpi) {
    return dpi <= 960 && PlausibleDpi(static_cast<int>(dpi)) ? static_cast<int>(dpi) : 0;
}

MONITORINFO MonitorInfo(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info;
}

// The position that puts a window of `size` wholly between low and high, moved as little as
// it can from `position`; where it does not fit, at low, which keeps its caption in reach.
int Into(LONG low, LONG high, LONG position, int size) {
    return static_cast<int>(std::max(low, std::min(position, high - size)));
}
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
    if (const int dpi = WindowDpi(Handle()); dpi != monitorDpi_) ChangeDpi(dpi, nullptr);
    DpiChanged();
}

RECT TForm::WindowBounds() const {
    return {Left(), Top(), Left() + Width(), Top() + Height()};
}

// The icons at the sizes the monitor's DPI asks for, from the icon resource's images.
void TForm::DpiChanged() {
    if (!layout_.Icon) return;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    auto load = [&](int cx, int cy) {
        return reinterpret_cast<LPARAM>(LoadImageW(instance, layout_.Icon, IMAGE_ICON,
                                                   SystemMetricForDpi(cx, monitorDpi_),
                                                   SystemMetricForDpi(cy, monitorDpi_), LR_SHARED));
    };
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, load(SM_CXICON, SM_CYICON));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, load(SM_CXSMICON, SM_CYSMICON));
}

int TForm::InitialDpi() const {
    const TForm* owner = Application ? Application->MainForm() : nullptr;
    if (owner && owner != this && owner->Handle()) return owner->monitorDpi_;
    return WindowDpi(nullptr);
}

HMONITOR TForm::OwnerMonitor() const {
    const TForm* owner = Application ? Application->MainForm() : nullptr;
    const HWND beside = owner && owner->Handle() ? owner->Handle() : Handle();
    return beside ? MonitorFromWindow(beside, MONITOR_DEFAULTTOPRIMARY)
                  : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

SIZE TForm::FrameSize(int layoutDpi, int monitorDpi) const {
    RECT frame{0, 0, ScaleEdge(layout_.ClientWidth, layoutDpi),
               ScaleEdge(layout_.ClientHeight, layoutDpi)};
    const TCreateParams params = CreateParams();
    AdjustFrameForDpi(frame, params.Style, params.ExStyle, monitorDpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

SIZE TForm::LayOutFrame(int dpi, HMONITOR monitor) {
    monitorDpi_ = dpi;
    // The frame is the system's, drawn at the monitor's DPI whatever the layout's.
    const SIZE full = FrameSize(dpi, dpi);
    const RECT work = MonitorInfo(monitor).rcWork;
    dpi_ = FittingDpi(dpi, layout_.ClientWidth, layout_.ClientHeight,
                      full.cx - ScaleEdge(layout_.ClientWidth, dpi),
                      full.cy - ScaleEdge(layout_.ClientHeight, dpi), work.right - work.left,
                      work.bottom - work.top);
    return FrameSize(dpi_, dpi);
}

void TForm::ChangeDpi(int dpi, const RECT* suggested) {
    // A rectangle that is empty, inverted or on no monitor is no place for the window.
    const bool usable = suggested && suggested->left < suggested->right &&
                        suggested->top < suggested->bottom &&
                        MonitorFromRect(suggested, MONITOR_DEFAULTTONULL);
    const HMONITOR monitor = usable ? MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST)
                                    : MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST);
    // Where the window is now, which the user may have moved it from.
    RECT now;
    GetWindowRect(Handle(), &now);
    const SIZE size = LayOutFrame(dpi, monitor);
    if (usable && size.cx == suggested->right - suggested->left &&
        size.cy == suggested->bottom - suggested->top) {
        SetBounds(suggested->left, suggested->top, size.cx, size.cy);
    } else {
        // Windows' guess of the size, or the layout made smaller to fit the work area, or no
        // usable suggestion at all.
        const RECT work = MonitorInfo(monitor).rcWork;
        const LONG left = usable ? suggested->left : (now.left + now.right - size.cx) / 2;
        const LONG top = usable ? suggested->top : (now.top + now.bottom - size.cy) / 2;
        SetBounds(Into(work.left, work.right, left, size.cx),
                  Into(work.top, work.bottom, top, size.cy), size.cx, size.cy);
    }
    ApplyDpi();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// In the middle of the owner's monitor (the main form's, or the primary one), moved wholly
// into its work area where it fits; a form taller than the work area keeps its caption in it.
void TForm::Centre() {
    const MONITORINFO info = MonitorInfo(OwnerMonitor());
    const RECT &screen = info.rcMonitor, &work = info.rcWork;
    SetBounds(Into(work.left, work.right, (screen.left + screen.right - Width()) / 2, Width()),
              Into(work.top, work.bottom, (screen.top + screen.bottom - Height()) / 2, Height()),
              Width(), Height());
}

void TForm::Show() {
    if (!Handle()) {
        const SIZE size = LayOutFrame(InitialDpi(), OwnerMonitor());
        SetBounds(Left(), Top(), size.cx, size.cy);
    }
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
        if (const int dpi = MessageDpi(LOWORD(wParam)))
            ChangeDpi(dpi, reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WmGetDpiScaledSize:
        // The exact size of the layout at the new DPI: Windows' own guess scales the whole
        // window, frame and rounding alike, and can be a pixel off.
        if (const int dpi = MessageDpi(wParam); dpi && lParam) {
            *reinterpret_cast<SIZE*>(lParam) = FrameSize(dpi, dpi);
            return TRUE;
        }
        return FALSE;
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
