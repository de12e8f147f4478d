/*
 * Turns a layout table into a window with its controls, then runs that window's showing, closing,
 * focus and keyboard handling. Build comes first: until it has created the window, VisibleChanged
 * has nothing to show. The close box, a modal result and the end of the session all ask CloseQuery
 * before they take effect. The application's active form is shared state: Activated sets it, while
 * hiding or destroying the form clears it.
 */
#include "forms/Form.h"

#include <cwchar>
#include <set>

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/ErrorGuard.h"
#include "runtime/Exception.h"
#include "runtime/ScopeExit.h"

TForm::TForm(const TFormLayout& layout) : layout_(layout), formStyle_(layout.FormStyle) {
    SetName(layout.ClassName + 1); // "TForm1" names the form "Form1"
    SetVisible(false);
}

TForm::~TForm() {
    // Keeps the application from holding a pointer to a destroyed form.
    if (Application && Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
}

// The order matters: the class is registered before the window is created, and the form's window
// exists before the rows add controls to it. A mismatch between layout and declarations throws and
// ends the build, whereas an error in OnCreate is only reported.
void TForm::Build() {
    RegisterOwnClass(layout_.ClassName);
    SetCaption(layout_.Caption ? layout_.Caption : L"");
    SetFont(TFont(layout_.Font));
    SetColor(layout_.Color);
    RECT frame{0, 0, layout_.ClientWidth, layout_.ClientHeight};
    const TCreateParams params = CreateParams();
    // The layout gives the client size, so the frame is added here. The left and top edges come
    // out negative: a 400-wide client with 3-pixel borders becomes -3 to 403, so the width is 406.
    AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
    SetBounds(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    CreateHandle();

    std::set<std::wstring> built;
    for (const TLayoutRow& row : layout_.Controls) {
        BuildComponent(row);
        built.insert(row.Name);
    }
    // BuildComponent has already refused rows without a component; this finds the reverse, a
    // component that no row has laid out.
    for (const auto& component : Components())
        if (!built.count(component->Name()))
            throw Exception(L"Component missing from the layout: " + component->Name());

    // Every handler the form offers is named somewhere in its layout, and the other way round.
    std::set<std::wstring> named;
    for (const TLayoutRow& row : layout_.Controls)
        if (row.OnClick) named.insert(row.OnClick);
    for (const wchar_t* name : {layout_.OnCreate, layout_.OnActivate, layout_.OnCloseQuery})
        if (name) named.insert(name);
    // Generic because the two maps hold different handler types. The other direction is covered by
    // the lookups, which throw when a layout names an unregistered handler.
    auto check = [&](const auto& handlers) {
        for (const auto& [name, handler] : handlers)
            if (!named.count(name)) throw Exception(L"Handler named by no layout row: " + name);
    };
    check(notifyHandlers_);
    check(closeQueryHandlers_);

    if (layout_.OnCreate) OnCreate = NotifyHandler(layout_.OnCreate);
    if (layout_.OnActivate) OnActivate = NotifyHandler(layout_.OnActivate);
    if (layout_.OnCloseQuery) {
        const auto found = closeQueryHandlers_.find(layout_.OnCloseQuery);
        if (found == closeQueryHandlers_.end())
            throw Exception(std::wstring(L"Unknown handler: ") + layout_.OnCloseQuery);
        OnCloseQuery = found->second;
    }
    if (OnCreate) Guard([this] { OnCreate(this); });
}

// The component already exists as a member of the form's list. Parent, layout and click handler
// are set before CreateHandle, so the window starts out with them.
void TForm::BuildComponent(const TLayoutRow& row) {
    TComponent* component = FindComponent(row.Name);
    if (!component) throw Exception(std::wstring(L"Undeclared component: ") + row.Name);
    if (std::wcscmp(component->ClassName(), row.Kind) != 0)
        throw Exception(std::wstring(L"Component of another kind: ") + row.Name);
    auto* control = dynamic_cast<TControl*>(component);
    if (!control) {
        component->ApplyLayout(row);
        return;
    }
    TWinControl* parent = this;
    if (row.Parent) {
        // Casting null gives null, so an unknown name and a component that cannot hold children
        // fail alike.
        parent = dynamic_cast<TWinControl*>(FindComponent(row.Parent));
        if (!parent) throw Exception(std::wstring(L"Unknown parent: ") + row.Parent);
    }
    control->SetParent(parent);
    control->ApplyLayout(row);
    if (row.OnClick) control->OnClick = NotifyHandler(row.OnClick);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) windowed->CreateHandle();
}

TNotifyEvent TForm::NotifyHandler(const wchar_t* name) const {
    const auto found = notifyHandlers_.find(name);
    if (found == notifyHandlers_.end()) throw Exception(std::wstring(L"Unknown handler: ") + name);
    return found->second;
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
    if (!layout_.Icon) return;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // LR_SHARED leaves the icons to the system, so nothing here destroys them. The arguments are
    // metric indices, not sizes.
    auto load = [&](int cx, int cy) {
        return reinterpret_cast<LPARAM>(LoadImageW(instance, layout_.Icon, IMAGE_ICON,
                                                   GetSystemMetrics(cx), GetSystemMetrics(cy),
                                                   LR_SHARED));
    };
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, load(SM_CXICON, SM_CYICON));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, load(SM_CXSMICON, SM_CYSMICON));
}

void TForm::Centre() {
    // On a 1920-wide primary screen a 400-wide form gets x = 760.
    SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2,
              (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, Width(), Height());
}

void TForm::Show() {
    if (layout_.Position == TPosition::ScreenCenter) Centre();
    SetVisible(true);
}

void TForm::VisibleChanged() {
    if (!Handle()) return;
    if (Visible()) {
        if (this == Application->MainForm()) Application->ShowTaskbarEntry();
        ShowWindow(Handle(), SW_SHOW);
    } else {
        // Forgetting the form lets Activated call OnActivate again the next time it is shown.
        if (Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
        ShowWindow(Handle(), SW_HIDE);
    }
}

// A modal form only gets a result here; asking CloseQuery as well would put the question twice.
// Otherwise the main form ends the program, and another form is hidden, not destroyed.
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

// Without a handler closing is allowed. A handler's error passes to the caller: the modal loop
// then stays open, while a session end goes ahead.
bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

// Records just the windows it disables itself, so one that was already disabled, for instance by
// an outer modal form, stays disabled afterwards.
int TForm::ShowModal() {
    const HWND previous = GetActiveWindow();
    struct Others {
        HWND self;
        std::vector<HWND> windows;
    } others{Handle(), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* o = reinterpret_cast<Others*>(param);
            if (hwnd != o->self && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
                o->windows.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&others));
    for (HWND hwnd : others.windows)
        EnableWindow(hwnd, FALSE);
    // However the loop is left, the windows it disabled come back.
    const ScopeExit restore([&] {
        // Enabled before the form hides: otherwise Windows might find no window of this program to
        // activate and turn to another program's.
        for (HWND hwnd : others.windows)
            EnableWindow(hwnd, TRUE);
        Hide();
        if (previous && IsWindow(previous)) SetActiveWindow(previous);
        modal_ = false;
    });

    modal_ = true;
    // Reset before Show, so that a result set during activation is kept and ends the loop.
    ModalResult = mrNone;
    Show();
    // When the system did not activate the form, its activation still runs, once.
    if (Application->ActiveForm() != this) Activated();
    for (;;) {
        // Tested first, so termination leaves the loop without asking CloseQuery.
        if (Application->Terminated()) {
            ModalResult = mrCancel;
        } else if (ModalResult != mrNone) {
            // An error in the close query is reported and the form stays open.
            bool canClose = false;
            Guard([&] { canClose = CloseQuery(); });
            if (!canClose) ModalResult = mrNone;
        }
        if (ModalResult != mrNone) break;
        Application->HandleMessage();
    }
    return ModalResult;
}

// Without a window only the field changes, and CreateParams reads it later. An existing window
// changes its topmost state through SetWindowPos, not through its style bits.
void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    if (Handle())
        SetWindowPos(Handle(), style == TFormStyle::StayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0,
                     0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::FocusChanged(TWinControl* control) {
    activeControl_ = control;
    // The focused button looks like the default one; elsewhere the Default button does.
    const bool onButton = dynamic_cast<TButton*>(control) != nullptr;
    // With OK as the Default button and the focus in a text field, OK has the look; when the focus
    // moves to Cancel, only Cancel has it.
    for (const auto& component : Components())
        if (auto* button = dynamic_cast<TButton*>(component.get()))
            button->SetActiveLook(button == control || (!onButton && button->Default()));
}

// Focus returns to the control that last had it, else to one SelectNext finds, else to the form
// itself.
void TForm::Activated() {
    if (activeControl_ && activeControl_->CanFocus())
        activeControl_->SetFocus();
    else if (!SelectNext(nullptr, true, true))
        ::SetFocus(Handle());
    if (Application->ActiveForm() != this) {
        // Set before the handler runs, so an activation arriving during OnActivate, say after a
        // message box, does not call it again.
        Application->SetActiveForm(this);
        if (OnActivate) OnActivate(this);
    }
}

// Returns the first match in component order, or null; whether it can be used is for the caller to
// check.
TButton* TForm::FindButton(bool (*pick)(const TButton&)) const {
    for (const auto& component : Components())
        if (auto* button = dynamic_cast<TButton*>(component.get()); button && pick(*button))
            return button;
    return nullptr;
}

bool TForm::DialogKey(UINT key, TWinControl* from) {
    switch (key) {
    case VK_TAB:
        // GetKeyState is negative while Shift is down, so zero or more means forward.
        SelectNext(from, GetKeyState(VK_SHIFT) >= 0, true);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (from->Parent())
            from->Parent()->SelectNext(from, key == VK_RIGHT || key == VK_DOWN, false);
        return true;
    case VK_RETURN:
    case VK_ESCAPE: {
        TButton* button = nullptr;
        if (key == VK_RETURN) {
            // A focused button takes Enter ahead of the Default one.
            button = dynamic_cast<TButton*>(from);
            if (!button) button = FindButton([](const TButton& b) { return b.Default(); });
        } else {
            button = FindButton([](const TButton& b) { return b.Cancel(); });
        }
        // A button that cannot take the focus is not clicked, and the key is reported as unused.
        if (!button || !button->CanFocus()) return false;
        button->Click();
        return true;
    }
    }
    return false;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE: // close box, system menu, Alt+F4
        Close();
        return 0;
    case WM_QUERYENDSESSION: {
        // An error in the close query is reported but never refuses the session end.
        bool canClose = true;
        Guard([&] { canClose = CloseQuery(); });
        return canClose ? TRUE : FALSE;
    }
    case WM_ENDSESSION:
        // wParam is zero when the session end was called off.
        if (wParam && this == Application->MainForm()) Application->Terminate();
        return 0;
    case WM_ACTIVATE:
        // The high word is nonzero for a minimized window. Returning 0 keeps DefWindowProc from
        // moving the focus to the form after Activated has placed it on a control.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            Activated();
            return 0;
        }
        break;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
