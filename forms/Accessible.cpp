/*
 * Answers a screen reader's questions about a control from its window and from the virtual methods
 * that a derived class overrides. IAccessible calls run through Answer, or through AnswerFor,
 * which adds Check, when they concern one child; both end in ComGuard, which empties the
 * out-parameters before the work starts. A lambda that returns S_FALSE without writing therefore
 * leaves a clean empty result. QueryInterface and the IDispatch methods use ComGuard directly, so
 * they do not depend on control_, which Disconnect clears.
 */
#include "forms/Accessible.h"

#include <typeinfo>

#include "forms/AccessibilityLibrary.h"
#include "forms/ErrorGuard.h"
#include "forms/GroupBox.h"
#include "forms/WinControl.h"

namespace {
// The out-parameter is empty already (ComGuard): an empty text leaves it so.
HRESULT Text(const std::wstring& text, BSTR* out) {
    // S_FALSE counts as success, so the client gets a null BSTR meaning "no text" instead of an
    // error.
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The VARIANT comes from ComGuard as VT_EMPTY, so overwriting it loses nothing that would need
// freeing.
HRESULT SetLong(VARIANT* out, long value) {
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}
} // namespace

HRESULT TAccessible::Check(const VARIANT& child, long& id) const {
    if (child.vt != VT_I4) return E_INVALIDARG;
    id = child.lVal;
    // With 3 items, 0 to 3 pass and 4 fails: the numbers of child windows are accepted by
    // get_accChild alone, which does its own check.
    return id >= CHILDID_SELF && id <= ItemCount() ? S_OK : E_INVALIDARG;
}

HRESULT TAccessible::QueryInterface(REFIID iid, void** object) noexcept {
    return ComGuard(
        [&] {
            // The three interfaces form one inheritance chain, so a single pointer serves them all
            // and clients can compare it for identity.
            if (iid != __uuidof(IUnknown) && iid != __uuidof(IDispatch) &&
                iid != __uuidof(IAccessible))
                return E_NOINTERFACE;
            *object = static_cast<IAccessible*>(this);
            // The caller gets a reference of its own and has to give it back with Release.
            AddRef();
            return S_OK;
        },
        object);
}

ULONG TAccessible::AddRef() noexcept {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG TAccessible::Release() noexcept {
    // The count starts at 1 for the creator, who has to release that reference too. The result is
    // kept in left because refs_ no longer exists after the delete.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT TAccessible::GetTypeInfoCount(UINT* count) noexcept {
    // ComGuard has already set the count to 0, which tells the client that there is no type
    // information.
    return ComGuard([] { return S_OK; }, count);
}

HRESULT TAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept {
    return ComGuard([] { return E_NOTIMPL; }, info);
}

HRESULT TAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept {
    return ComGuard([] { return E_NOTIMPL; });
}

HRESULT TAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                            UINT*) noexcept {
    return ComGuard([] { return E_NOTIMPL; });
}

HRESULT TAccessible::get_accParent(IDispatch** parent) noexcept {
    // OBJID_WINDOW of the control's own handle: the parent reported is the object of this same
    // window, not the parent control.
    return Answer([&] { return SystemAccessible(control_->Handle(), OBJID_WINDOW, parent); },
                  parent);
}

std::vector<HWND> TAccessible::ChildWindows() const {
    std::vector<HWND> windows;
    // Controls without a window of their own, or whose window does not exist now, are left out, so
    // a child window's number can change as windows come and go.
    for (const TControl* c : control_->Controls())
        if (const auto* w = dynamic_cast<const TWinControl*>(c); w && w->Handle())
            windows.push_back(w->Handle());
    return windows;
}

HRESULT TAccessible::get_accChildCount(long* count) noexcept {
    return Answer(
        [&] {
            *count = ItemCount() + static_cast<long>(ChildWindows().size());
            return S_OK;
        },
        count);
}

// Items are simple elements, with no objects of their own; child windows have theirs.
HRESULT TAccessible::get_accChild(VARIANT child, IDispatch** object) noexcept {
    return Answer(
        [&]() -> HRESULT {
            if (child.vt != VT_I4) return E_INVALIDARG;
            // Windows are numbered after the items. With 3 items and 2 windows, child 4 gives
            // index 0 and child 5 index 1, while 6 is out of range. Child 2 gives -2 and is an
            // item, hence S_FALSE with a null object; child -1 is refused.
            const long window = child.lVal - ItemCount() - 1;
            if (window < 0) return child.lVal >= CHILDID_SELF ? S_FALSE : E_INVALIDARG;
            const std::vector<HWND> windows = ChildWindows();
            if (window >= static_cast<long>(windows.size())) return E_INVALIDARG;
            return SystemAccessible(windows[static_cast<size_t>(window)], OBJID_WINDOW, object);
        },
        object);
}

HRESULT TAccessible::get_accName(VARIANT child, BSTR* name) noexcept {
    return AnswerFor(
        child, [&](long id) { return Text(Name(id), name); }, name);
}

HRESULT TAccessible::get_accValue(VARIANT child, BSTR* value) noexcept {
    return AnswerFor(
        child, [&](long id) { return Text(Value(id), value); }, value);
}

HRESULT TAccessible::get_accDescription(VARIANT child, BSTR* text) noexcept {
    // A valid child has no description, but a wrong number still gets E_INVALIDARG from Check.
    return AnswerFor(
        child, [](long) { return S_FALSE; }, text);
}

HRESULT TAccessible::get_accRole(VARIANT child, VARIANT* role) noexcept {
    return AnswerFor(
        child, [&](long id) { return SetLong(role, Role(id)); }, role);
}

HRESULT TAccessible::get_accState(VARIANT child, VARIANT* state) noexcept {
    return AnswerFor(
        child, [&](long id) { return SetLong(state, State(id)); }, state);
}

// The child number is ignored, so an item reports the control's state unless a derived class
// overrides this.
long TAccessible::State(long) const {
    const HWND hwnd = control_->Handle();
    long state = 0;
    // IsWindowVisible is also false when a parent window is hidden, whatever the control's own
    // style says.
    if (!IsWindowVisible(hwnd)) state |= STATE_SYSTEM_INVISIBLE;
    if (!IsWindowEnabled(hwnd)) state |= STATE_SYSTEM_UNAVAILABLE;
    if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) state |= STATE_SYSTEM_FOCUSABLE;
    if (GetFocus() == hwnd) state |= STATE_SYSTEM_FOCUSED;
    return state;
}

HRESULT TAccessible::get_accHelp(VARIANT child, BSTR* help) noexcept {
    return AnswerFor(
        child, [](long) { return S_FALSE; }, help);
}

HRESULT TAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) noexcept {
    return AnswerFor(
        child, [](long) { return S_FALSE; }, file, topic);
}

HRESULT TAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) noexcept {
    return AnswerFor(
        child, [](long) { return S_FALSE; }, shortcut);
}

HRESULT TAccessible::get_accFocus(VARIANT* child) noexcept {
    return Answer(
        [&] {
            // Focus elsewhere leaves the VARIANT at VT_EMPTY; CHILDID_SELF from FocusedItem means
            // instead that the control itself has the focus.
            if (GetFocus() != control_->Handle()) return S_FALSE;
            return SetLong(child, FocusedItem());
        },
        child);
}

HRESULT TAccessible::get_accSelection(VARIANT* children) noexcept {
    return Answer(
        [&] {
            // The highlighted item is the one selected.
            const long focused = ItemCount() > 0 ? FocusedItem() : CHILDID_SELF;
            // Items count from 1, so CHILDID_SELF, which is 0, can stand for "nothing selected".
            if (focused == CHILDID_SELF) return S_FALSE;
            return SetLong(children, focused);
        },
        children);
}

HRESULT TAccessible::get_accDefaultAction(VARIANT child, BSTR* action) noexcept {
    return AnswerFor(
        child, [&](long id) { return Text(DefaultAction(id), action); }, action);
}

HRESULT TAccessible::accSelect(long, VARIANT child) noexcept {
    return AnswerFor(child, [](long) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TAccessible::accLocation(long* left, long* top, long* width, long* height,
                                 VARIANT child) noexcept {
    return AnswerFor(
        child,
        [&](long id) {
            RECT r;
            if (id == CHILDID_SELF) {
                GetWindowRect(control_->Handle(), &r);
            } else {
                r = ItemRect(id);
                // MSAA wants screen coordinates, which GetWindowRect gives already; an item's two
                // corners are mapped as two points. A rectangle 10,20,110,40 in a client area that
                // starts at 300,200 gives left 310, top 220, width 100 and height 20.
                MapWindowPoints(control_->Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
            }
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
            return S_OK;
        },
        left, top, width, height);
}

// Among the items; the control's own siblings are the system's window object's to name.
HRESULT TAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) noexcept {
    return AnswerFor(
        start,
        [&](long id) -> HRESULT {
            const long count = ItemCount();
            // 0 means there is nowhere to go, since a move can only end on an item. With 3 items,
            // next from 3 and previous from 1 both give S_FALSE, as do first and last child when
            // there are no items.
            long to = 0;
            switch (direction) {
            case NAVDIR_FIRSTCHILD:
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
                // NAVDIR_LEFT and NAVDIR_RIGHT end here too.
                return E_INVALIDARG;
            }
            if (to == 0) return S_FALSE;
            return SetLong(end, to);
        },
        end);
}

HRESULT TAccessible::accHitTest(long x, long y, VARIANT* child) noexcept {
    return Answer(
        [&] {
            // The point arrives in screen coordinates. Outside the client area, on a border for
            // example, the answer is S_FALSE; inside it but on no item, ItemAt gives CHILDID_SELF,
            // the control.
            POINT at{x, y};
            ScreenToClient(control_->Handle(), &at);
            RECT client;
            GetClientRect(control_->Handle(), &client);
            if (!PtInRect(&client, at)) return S_FALSE;
            return SetLong(child, ItemAt(at));
        },
        child);
}

HRESULT TAccessible::accDoDefaultAction(VARIANT child) noexcept {
    return AnswerFor(child, [&](long id) -> HRESULT {
        // A disabled control still names its action in get_accDefaultAction but does not run it,
        // just as a disabled window takes no clicks.
        if (DefaultAction(id).empty() || !IsWindowEnabled(control_->Handle()))
            return DISP_E_MEMBERNOTFOUND;
        // What the action runs is the program's own code: its errors go to the error report,
        // as a click's do in a window procedure.
        return Guard([&] { DoDefaultAction(id); }) ? S_OK : E_FAIL;
    });
}

// Goes through Answer, so a disconnected object reports CO_E_OBJNOTCONNECTED rather than
// E_NOTIMPL.
HRESULT TAccessible::put_accName(VARIANT, BSTR) noexcept {
    return Answer([] { return E_NOTIMPL; });
}

HRESULT TAccessible::put_accValue(VARIANT, BSTR) noexcept {
    return Answer([] { return E_NOTIMPL; });
}

// The walk starts at the parent, so a group box does not name itself, and it ends at the first
// match even if that caption is empty.
std::wstring TAccessible::GroupCaption() const {
    for (const TWinControl* c = control_->Parent(); c; c = c->Parent())
        // A group box itself, not a radio group, which names its buttons otherwise.
        if (typeid(*c) == typeid(TGroupBox)) return c->Caption();
    return {};
}
