/*
 * Gives a control its native window and routes that window's messages back to the object.
 * HandleNeeded creates a window and then those of the children that show, parent before child. A
 * window property ties object to window, set during WM_NCCREATE for the toolkit's own classes and
 * after creation for system controls; from then on both window procedures go through Dispatch to
 * the virtual WndProc, which offers notifications to the child concerned and falls back on
 * DefaultHandler. Changes to bounds, caption, font or enabled state reach an existing window at
 * once, and otherwise wait for CreateHandle to read them.
 */
#include "forms/core/WinControl.h"

#include <algorithm>
#include <set>
#include <string>

#include "forms/core/Accessible.h"
#include "forms/core/Form.h"
#include "forms/graphics/DpiScale.h"
#include "forms/services/ErrorGuard.h"
#include "forms/services/Screen.h"
#include "runtime/Exception.h"
#include "runtime/LastErrorWin32.h"

namespace {
constexpr wchar_t ObjectProperty[] = L"Brisanta.Control";
// Windows identifies a subclass by procedure and id together, so removal must pass the same pair
// as installation.
constexpr UINT_PTR SubclassId = 1;

// The control whose window is being created: WM_MEASUREITEM arrives before the new
// window can be found by its id.
thread_local TWinControl* creating = nullptr;
} // namespace

TWinControl::TWinControl() = default;

TWinControl::~TWinControl() {
    ReleaseAccessible();
    if (handle_) {
        // The window outlives the object by a few messages: it no longer reaches us.
        Detach();
        // Child windows go down with this one; child objects still attached get their handle_
        // cleared by Dispatch on WM_NCDESTROY.
        DestroyWindow(handle_);
    }
}

// A window of ours carries its object in a property: another program's subclassing (an
// accessibility or input tool) may change the window procedure, never the property.
TWinControl* TWinControl::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<TWinControl*>(GetPropW(hwnd, ObjectProperty)) : nullptr;
}

void TWinControl::Attach(HWND hwnd) {
    handle_ = hwnd;
    SetPropW(hwnd, ObjectProperty, this);
}

// Needs handle_ still set, so callers clear it only afterwards.
void TWinControl::Detach() {
    if (subclassed_) RemoveWindowSubclass(handle_, &SubclassProc, SubclassId);
    subclassed_ = false;
    RemovePropW(handle_, ObjectProperty);
}

// The first registration of a name fixes its style; a later call with another style changes
// nothing. A refused registration raises before the name is recorded, so the next call tries
// again.
void TWinControl::RegisterOwnClass(const wchar_t* name, UINT style) {
    static std::set<std::wstring> registered;
    if (registered.contains(name)) return;
    // The background brush stays null, which leaves the erasing to WM_ERASEBKGND in WndProc.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = &StaticWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc))
        RaiseLastOSError(L"ウィンドウクラスを登録できませんでした", L"RegisterClassExW");
    registered.insert(name);
}

HWND TWinControl::ParentWindow() const {
    return Parent() ? Parent()->Handle() : nullptr;
}

void TWinControl::CreateHandle() {
    const TCreateParams p = CreateParams();
    DWORD style = p.Style;
    if (Visible() && Parent()) style |= WS_VISIBLE;
    if (!Enabled()) style |= WS_DISABLED;
    HMENU id = nullptr;
    if (Parent()) {
        const auto& siblings = Parent()->controls_;
        const auto index = std::find(siblings.begin(), siblings.end(), this) - siblings.begin();
        // Ids are the index among the siblings plus one, so the third child gets 3 and 0 never
        // names a child; ChildFromId reverses this.
        id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(index + 1));
    }
    // Creating a window can lead to another being created inside the call, so the outer control is
    // put back afterwards.
    TWinControl* const outer = creating;
    creating = this;
    const RECT r = WindowBounds();
    // Only the toolkit's own classes receive the object here, because StaticWndProc reads it from
    // WM_NCCREATE; their handle_ is thus set before this call returns.
    HWND h = CreateWindowExW(p.ExStyle, p.WinClass, Caption().c_str(), style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, ParentWindow(), id,
                             GetModuleHandleW(nullptr), p.SystemClass ? nullptr : this);
    creating = outer;
    if (!h) RaiseLastOSError(L"ウィンドウを作成できませんでした", L"CreateWindowExW");
    if (p.SystemClass) {
        // Chained, so that other subclassers of the window keep working, and we with them.
        Attach(h);
        subclassed_ = SetWindowSubclass(h, &SubclassProc, SubclassId, 0) != FALSE;
        if (!subclassed_)
            throw Exception(L"ウィンドウのメッセージを受け取れませんでした（SetWindowSubclass）。");
    }
    // A later sibling lies in front of the earlier ones, also when it was created after them.
    if (Parent())
        SetWindowPos(h, InsertAfter(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
    // Last, so that an override finds the window attached, in its place among the siblings and
    // with its font.
    HandleCreated();
}

// Callers take width and height back as differences: a scaled left of 10 and width of 75 give a
// right edge of 85.
RECT TWinControl::WindowBounds() const {
    const TScaledBounds b = ScaleBounds(Left(), Top(), Width(), Height(), Dpi());
    return {b.Left, b.Top, b.Left + b.Width, b.Top + b.Height};
}

// Stops at a control without a window, which takes its bounds and font at the current DPI when it
// is created.
void TWinControl::ApplyDpi() {
    if (!handle_) return;
    BoundsChanged();
    FontChanged();
    DpiChanged();
    for (TControl* child : controls_)
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->ApplyDpi();
}

// Requires a parent. With siblings A, B, C where only A and C have windows, B gets C's handle and
// so lands behind C but in front of A.
HWND TWinControl::InsertAfter() const {
    const auto& siblings = Parent()->controls_;
    for (auto at = std::find(siblings.begin(), siblings.end(), this) + 1; at != siblings.end();
         ++at)
        if (auto* later = dynamic_cast<TWinControl*>(*at); later && later->handle_)
            return later->handle_; // just behind the nearest later sibling
    return HWND_TOP;
}

void TWinControl::HandleNeeded() {
    if (handle_) return;
    CreateHandle();
    CreateChildHandles();
}

void TWinControl::CreateChildHandles() {
    for (TControl* child : controls_)
        if (auto* windowed = dynamic_cast<TWinControl*>(child);
            windowed && windowed->VisibleInForm())
            windowed->HandleNeeded();
}

// Id 0, an id past the last child and the id of a child without a window class of its own all give
// nullptr.
TWinControl* TWinControl::ChildFromId(UINT id) const {
    if (id >= 1 && id <= controls_.size())
        if (auto* w = dynamic_cast<TWinControl*>(controls_[id - 1])) return w;
    return nullptr;
}

HBRUSH TWinControl::CNCtlColor(HDC dc) {
    SetTextColor(dc, ColorToRGB(TextColor()));
    SetBkColor(dc, ColorToRGB(Color()));
    return ColorBrush(Color());
}

// A return ends the message here; a break passes it on to DefaultHandler, as happens when the
// child declines it.
LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // Menu and accelerator commands carry no window in lParam, so FromHandle gives nullptr and
        // they take the default path.
        if (auto* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
            // A click that reaches a disabled control by message (BM_CLICK from an
            // automation tool) is not carried out.
            if (HIWORD(wParam) == BN_CLICKED && !child->TakesInput()) return 0;
            if (child->CNCommand(HIWORD(wParam))) return 0;
        }
        break;
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (auto* child = FromHandle(header.hwndFrom))
            if (child->CNNotify(header, result)) return result;
        break;
    }
    case WM_DRAWITEM: {
        auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // For a menu item hwndItem holds a menu handle, which must not be looked up as a window.
        if (item.CtlType != ODT_MENU)
            if (auto* child = FromHandle(item.hwndItem))
                if (child->CNDrawItem(item)) return TRUE;
        break;
    }
    case WM_MEASUREITEM: {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // This message names the control by id alone, without a window handle; the control under
        // creation stands in only if this is its parent.
        TWinControl* child = ChildFromId(item.CtlID);
        if (!child && creating && creating->Parent() == this) child = creating;
        if (child && child->CNMeasureItem(item)) return TRUE;
        break;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        if (auto* child = FromHandle(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = child->CNCtlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerGetObject(wParam, lParam)) return answer;
        break;
    case WM_SETCURSOR:
        // TRUE stops further processing, so a child cannot replace the program-wide cursor with
        // its own.
        if (Screen->Cursor() != crDefault) {
            ::SetCursor(Screen->CursorHandle());
            return TRUE;
        }
        break;
    case WM_SETFOCUS:
        if (TForm* form = ParentForm(); form && form != this) form->FocusChanged(this);
        break;
    case WM_ERASEBKGND:
        // System controls erase themselves through their own procedure.
        if (!subclassed_) {
            RECT r;
            GetClientRect(handle_, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, ColorBrush(Color()));
            return 1;
        }
        break;
    }
    return DefaultHandler(msg, wParam, lParam);
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Continues down the subclass chain to the system control's own procedure; DefWindowProcW
    // would bypass the control's behaviour.
    if (subclassed_) return DefSubclassProc(handle_, msg, wParam, lParam);
    return DefWindowProcW(handle_, msg, wParam, lParam);
}

LRESULT TWinControl::Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC fallback) {
    TWinControl* self = FromHandle(hwnd);
    // Reached by messages that come before Attach or after Detach.
    if (!self) return fallback(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    // If WndProc throws, the message is answered with 0.
    Guard([&] { result = self->WndProc(msg, wParam, lParam); });
    // The last message a window gets. The cleanup follows WndProc because DefaultHandler still
    // needs handle_ and subclassed_, and it leaves the object able to create a window anew.
    if (msg == WM_NCDESTROY) {
        self->ReleaseAccessible();
        self->Detach();
        self->handle_ = nullptr;
    }
    return result;
}

// Attaching comes before dispatching, so WM_NCCREATE itself already reaches the object.
LRESULT CALLBACK TWinControl::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE)
        if (auto* self =
                static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams))
            self->Attach(hwnd);
    return Dispatch(hwnd, msg, wParam, lParam, &DefWindowProcW);
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR) {
    return Dispatch(hwnd, msg, wParam, lParam, &DefSubclassProc);
}

void TWinControl::BoundsChanged() {
    if (!handle_) return;
    const RECT r = WindowBounds();
    MoveWindow(handle_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void TWinControl::VisibleChanged() {
    if (handle_) {
        // SW_SHOWNA shows the window without activating it.
        ShowWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
    } else if (Visible() && Parent() && Parent()->handle_ && VisibleInForm()) {
        HandleNeeded(); // first shown: the window is made now, visible from the start
    }
}

void TWinControl::EnabledChanged() {
    if (handle_) EnableWindow(handle_, Enabled());
}

std::wstring TWinControl::WindowText() const {
    // One more for the terminator: a text of 5 gets a buffer of 6, GetWindowTextW returns 5, and
    // the resize drops the spare character.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TWinControl::CaptionChanged() {
    if (handle_) SetWindowTextW(handle_, Caption().c_str());
}

void TWinControl::FontChanged() {
    // TRUE redraws at once, unlike the FALSE in CreateHandle, where the window is new.
    if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
}

void TWinControl::ColorChanged() {
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}
