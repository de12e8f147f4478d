/*
 * Answers accessibility clients on behalf of one control. Child id 0 is the control itself, 1 to
 * ItemCount() are its items, and the numbers after those are its child windows, which get_accChild
 * alone accepts. Most calls validate the id through Check and then ask an overridable method such
 * as Name, Role, State or Value for the fact, so a derived class supplies facts and leaves the COM
 * rules here. The object is reference counted and may be asked when control_ is null, which is
 * answered with CO_E_OBJNOTCONNECTED.
 */
#include "forms/core/Accessible.h"

#include "forms/core/WinControl.h"
#include "forms/services/AccessibilityLibrary.h"
#include "forms/services/ErrorGuard.h"

namespace {
// Empty text is reported as S_FALSE with a null string, the way to say that there is no such
// property. Otherwise the caller owns the new BSTR and has to free it.
HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

void SetLong(VARIANT* out, long value) {
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
}
} // namespace

// Accepts the control and its items only: with 3 items, ids 0 to 3 pass and 4, the first child
// window, is refused. The null test comes first because ItemCount() may need the control.
HRESULT TAccessible::Check(const VARIANT& child, long& id) const {
    if (!control_) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    id = child.lVal;
    return id >= CHILDID_SELF && id <= ItemCount() ? S_OK : E_INVALIDARG;
}

HRESULT TAccessible::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // The same pointer answers for all three interfaces, so asking for IUnknown gives one identity
    // each time, as COM requires.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TAccessible::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG TAccessible::Release() {
    // The result is kept in a local, since refs_ is gone once the object deletes itself.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT TAccessible::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

// Calls by name or dispatch id are not offered; clients use the IAccessible methods directly.
HRESULT TAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT TAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT TAccessible::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!control_) return CO_E_OBJNOTCONNECTED;
    // The parent is the system's object for this control's own window, not the object of the
    // parent control; the system's object leads on from there.
    return SystemAccessible(control_->Handle(), OBJID_WINDOW, parent);
}

// Children without a window are left out. The order of Controls() fixes the child numbers, so the
// count and get_accChild both go through this method.
std::vector<HWND> TAccessible::ChildWindows() const {
    std::vector<HWND> windows;
    for (const TControl* c : control_->Controls())
        if (const auto* w = dynamic_cast<const TWinControl*>(c); w && w->Handle())
            windows.push_back(w->Handle());
    return windows;
}

HRESULT TAccessible::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    *count = 0;
    if (!control_) return CO_E_OBJNOTCONNECTED;
    *count = ItemCount() + static_cast<long>(ChildWindows().size());
    return S_OK;
}

// Items are simple elements, with no objects of their own; child windows have theirs.
HRESULT TAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!control_) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    // Turns the id into an index among the windows: with 3 items, id 4 gives 0, the first window,
    // while id 3 gives -1, an item.
    const long window = child.lVal - ItemCount() - 1;
    // The control and its items have no separate object, which S_FALSE with a null pointer says; a
    // negative id is an error.
    if (window < 0) return child.lVal >= CHILDID_SELF ? S_FALSE : E_INVALIDARG;
    const std::vector<HWND> windows = ChildWindows();
    if (window >= static_cast<long>(windows.size())) return E_INVALIDARG;
    return SystemAccessible(windows[static_cast<size_t>(window)], OBJID_WINDOW, object);
}

HRESULT TAccessible::get_accName(VARIANT child, BSTR* name) {
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    return Text(Name(id), name);
}

HRESULT TAccessible::get_accValue(VARIANT child, BSTR* value) {
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    return Text(Value(id), value);
}

// There is no description, yet the id is still checked, so a bad one gives an error and a good one
// S_FALSE.
HRESULT TAccessible::get_accDescription(VARIANT child, BSTR* text) {
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    return Text({}, text);
}

// Shared by role and state. The call through the member pointer is still virtual, so a derived
// class's Role or State is the one that runs.
HRESULT TAccessible::Number(const VARIANT& child, VARIANT* out,
                            long (TAccessible::*fact)(long) const) const {
    if (!out) return E_POINTER;
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    SetLong(out, (this->*fact)(id));
    return S_OK;
}

HRESULT TAccessible::get_accRole(VARIANT child, VARIANT* role) {
    return Number(child, role, &TAccessible::Role);
}

HRESULT TAccessible::get_accState(VARIANT child, VARIANT* state) {
    return Number(child, state, &TAccessible::State);
}

// The id is ignored here: an item gets the state of the whole control unless a derived class
// refines it.
long TAccessible::State(long) const {
    const HWND hwnd = control_->Handle();
    long state = 0;
    if (!IsWindowVisible(hwnd)) state |= STATE_SYSTEM_INVISIBLE;
    if (!IsWindowEnabled(hwnd)) state |= STATE_SYSTEM_UNAVAILABLE;
    if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) state |= STATE_SYSTEM_FOCUSABLE;
    // GetFocus knows only the focus of the calling thread's windows.
    if (GetFocus() == hwnd) state |= STATE_SYSTEM_FOCUSED;
    return state;
}

HRESULT TAccessible::get_accHelp(VARIANT child, BSTR* help) {
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    return Text({}, help);
}

HRESULT TAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return control_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    return Text({}, shortcut);
}

HRESULT TAccessible::get_accFocus(VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!control_) return CO_E_OBJNOTCONNECTED;
    // With the focus elsewhere the result stays VT_EMPTY, which goes with S_FALSE.
    if (GetFocus() != control_->Handle()) return S_FALSE;
    SetLong(child, FocusedItem());
    return S_OK;
}

HRESULT TAccessible::get_accSelection(VARIANT* children) {
    if (!children) return E_POINTER;
    VariantInit(children);
    if (!control_) return CO_E_OBJNOTCONNECTED;
    // The highlighted item is the one selected.
    const long focused = ItemCount() > 0 ? FocusedItem() : CHILDID_SELF;
    // A control without items, or with none highlighted, has no selection to report.
    if (focused == CHILDID_SELF) return S_FALSE;
    SetLong(children, focused);
    return S_OK;
}

HRESULT TAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    return Text(DefaultAction(id), action);
}

// No selection flag is supported, but a bad id or a missing control is reported as such first.
HRESULT TAccessible::accSelect(long, VARIANT child) {
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    long id;
    // The four results are already zero, so a failure leaves no stray values in them.
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    RECT r;
    if (id == CHILDID_SELF) {
        GetWindowRect(control_->Handle(), &r);
    } else {
        r = ItemRect(id);
        // ItemRect is in client coordinates; the rectangle is converted to screen coordinates as
        // two points, its top left and bottom right corners.
        MapWindowPoints(control_->Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

// Among the items; the control's own siblings are the system's window object's to name.
HRESULT TAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    VariantInit(end);
    long id;
    if (const HRESULT hr = Check(start, id); hr != S_OK) return hr;
    const long count = ItemCount();
    // 0 stands for nowhere to go, which is free for this since no move leads to the control
    // itself. With 3 items, next from 3 and previous from 1 both leave it at 0 and return S_FALSE.
    long to = 0;
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
        // First and last child make sense from the control only; an item has no children.
        if (id == CHILDID_SELF) to = count > 0 ? 1 : 0;
        break;
    case NAVDIR_LASTCHILD:
        if (id == CHILDID_SELF) to = count;
        break;
    case NAVDIR_NEXT:
    case NAVDIR_DOWN:
        if (id != CHILDID_SELF && id < count) to = id + 1;
        break;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
        if (id > 1) to = id - 1;
        break;
    default:
        return E_INVALIDARG;
    }
    if (to == 0) return S_FALSE;
    SetLong(end, to);
    return S_OK;
}

HRESULT TAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!control_) return CO_E_OBJNOTCONNECTED;
    POINT at{x, y};
    // The point arrives in screen coordinates, while the client rectangle and ItemAt use the
    // window's own.
    ScreenToClient(control_->Handle(), &at);
    RECT client;
    GetClientRect(control_->Handle(), &client);
    // The title, border or scroll bars of a window lie outside its client area, so a point there
    // is no hit.
    if (!PtInRect(&client, at)) return S_FALSE;
    SetLong(child, ItemAt(at));
    return S_OK;
}

HRESULT TAccessible::accDoDefaultAction(VARIANT child) {
    long id;
    if (const HRESULT hr = Check(child, id); hr != S_OK) return hr;
    // An item or control that names no action has none to run, and a disabled window refuses its
    // action as it would refuse a click.
    if (DefaultAction(id).empty() || !IsWindowEnabled(control_->Handle()))
        return DISP_E_MEMBERNOTFOUND;
    // What the action runs is the program's own code: its errors stop here, as in a window
    // procedure.
    return Guard([&] { DoDefaultAction(id); }) ? S_OK : E_FAIL;
}

HRESULT TAccessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT TAccessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

// Climbs to the nearest ancestor that names its contents and stops there even if its caption is
// empty. A radio group declines, so the search passes through it to whatever lies further out.
std::wstring TAccessible::GroupCaption() const {
    for (const TWinControl* c = control_->Parent(); c; c = c->Parent())
        if (c->NamesItsContents()) return c->Caption();
    return {};
}
