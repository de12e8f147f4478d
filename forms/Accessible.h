#pragma once
// What a screen reader learns of a control that draws itself: an MSAA object answered from
// the control's WM_GETOBJECT. This base holds the COM plumbing and the answers every control
// shares (location, parent, focus, the window's own state); a control's object states only
// its name, role, state and default action, and its items when it has any. Child 0 is the
// control itself, child n its n-th item; after the items come the control's child windows,
// each as the system's object of that window, so that a client walks into a container.
//
// The object may outlive the control (a client holds it as long as it likes): once the
// control lets go of it, every IAccessible call answers CO_E_OBJNOTCONNECTED.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "forms/ComGuard.h"

class TWinControl;

class TAccessible : public IAccessible {
public:
    explicit TAccessible(TWinControl& control) : control_(&control) {}
    virtual ~TAccessible() = default;
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;

    void Disconnect() { control_ = nullptr; }

    // IUnknown. AddRef and Release only count; QueryInterface answers also once the object
    // is cut off from its control, as COM's identity rules want.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override;
    ULONG STDMETHODCALLTYPE Release() noexcept override;
    // IDispatch: clients of MSAA call IAccessible directly; no type information is offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID,
                                            DISPID*) noexcept override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) noexcept override;
    // IAccessible: every call runs behind the COM guard (ComGuard.h).
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child,
                                               long* topic) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child,
                                                      BSTR* shortcut) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) noexcept override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) noexcept override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) noexcept override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start,
                                          VARIANT* end) noexcept override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) noexcept override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) noexcept override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) noexcept override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) noexcept override;

protected:
    // Only called while connected.
    TWinControl& Control() const { return *control_; }
    virtual long ItemCount() const { return 0; }
    virtual std::wstring Name(long child) const = 0;
    virtual long Role(long child) const = 0;
    // The control's own state from its window: unavailable, invisible, focusable, focused.
    virtual long State(long child) const;
    virtual std::wstring Value(long /*child*/) const { return {}; }
    // Empty: the object has no default action.
    virtual std::wstring DefaultAction(long /*child*/) const { return {}; }
    virtual void DoDefaultAction(long /*child*/) {}
    // An item's rectangle in the control's client area.
    virtual RECT ItemRect(long /*child*/) const { return {}; }
    // The item at a client point, or CHILDID_SELF.
    virtual long ItemAt(POINT /*client*/) const { return CHILDID_SELF; }
    // The item with the keyboard focus while the control has it, or CHILDID_SELF.
    virtual long FocusedItem() const { return CHILDID_SELF; }

    // The caption of the nearest group box around the control: the name of a control that
    // shows none of its own.
    std::wstring GroupCaption() const;

private:
    // fn's HRESULT behind the COM guard while the object is connected, else
    // CO_E_OBJNOTCONNECTED, which the MSAA documentation names for an object whose control
    // has gone.
    template <class F, class... Out> HRESULT Answer(F&& fn, Out*... outs) const noexcept {
        return ComGuard([&]() -> HRESULT { return control_ ? fn() : CO_E_OBJNOTCONNECTED; },
                        outs...);
    }
    // The same for a call about one child: fn gets its number once it names the control or
    // one of its items.
    template <class F, class... Out>
    HRESULT AnswerFor(const VARIANT& child, F&& fn, Out*... outs) const noexcept {
        return Answer(
            [&]() -> HRESULT {
                long id = CHILDID_SELF;
                const HRESULT hr = Check(child, id);
                return hr == S_OK ? fn(id) : hr;
            },
            outs...);
    }
    // S_OK with child's number when child names the control or an item.
    HRESULT Check(const VARIANT& child, long& id) const;
    // The control's children that have windows now, in creation order.
    std::vector<HWND> ChildWindows() const;

    LONG refs_ = 1;
    TWinControl* control_;
};
