#pragma once
// A control with a window of its own. One static window procedure serves the windows of
// the toolkit's own classes, whose object arrives through lpCreateParams; a system control
// is subclassed with SetWindowSubclass, which chains with any other subclasser. Either way
// the object is kept in a window property, which is how the toolkit knows its windows. A parent
// reflects WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM and WM_CTLCOLOR* to the
// child object, so each control handles its own notifications. An exception never
// leaves the window procedure: it goes to the application's error report.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "forms/core/Control.h"
#include "runtime/ComPtr.h"

class TAccessible;

class TWinControl : public TControl {
public:
    // Out of line, where the accessible object's type is complete.
    TWinControl();
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    // The toolkit object of a window, or nullptr for windows that are not ours.
    static TWinControl* FromHandle(HWND hwnd);

    // Children in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }

    // Creates the window; the parent's window must exist.
    void CreateHandle();
    // Creates the window, then those of the children (and theirs) that show with it; a
    // hidden control gets its window when it is first shown. Does nothing once it exists.
    void HandleNeeded();

    bool CanFocus() const;
    // Its window and every window it lies in are enabled: no modal window shows above it.
    bool TakesInput() const;
    bool Focused() const;
    void SetFocus();

    // Children in tab order, each container followed by its own children.
    std::vector<TWinControl*> TabOrderList() const;
    // Moves the focus to the control after (or before) `current` in this container's tab
    // order list, wrapping around and passing over current's own children; checkTabStop
    // skips controls that are not tab stops.
    bool SelectNext(TWinControl* current, bool forward, bool checkTabStop);

    // Tab, arrows, Enter and Esc go to the form unless the control wants them itself.
    bool PreviewKey(const MSG& msg);

    // Lays the window and its children out again at the form's DPI, which has changed:
    // bounds, fonts and whatever each kind of control sizes by the DPI.
    void ApplyDpi();

    // The text the window holds now, which the user may have changed.
    std::wstring WindowText() const;

    // The form's dialog keys press push buttons: Enter the focused one, or else the default
    // one, Esc the cancel one. Every other kind of control is none of these.
    virtual bool PushButton() const { return false; }
    virtual bool Default() const { return false; }
    virtual bool Cancel() const { return false; }
    // The thick frame of the push button that Enter presses.
    virtual void SetActiveLook(bool /*active*/) {}
    // Whether the control's caption names, for a screen reader, the controls within it that
    // show no name of their own.
    virtual bool NamesItsContents() const { return false; }

protected:
    struct TCreateParams {
        const wchar_t* WinClass = nullptr;
        DWORD Style = 0;
        DWORD ExStyle = 0;
        bool SystemClass = false; // a system control, subclassed after creation
    };
    virtual TCreateParams CreateParams() const = 0;
    virtual HWND ParentWindow() const;
    // Where a new window goes among its siblings' windows.
    HWND InsertAfter() const;
    // Whether the kind of control ever takes the focus.
    virtual bool Focusable() const { return false; }
    // Runs once the window exists, to hand it what the create call cannot carry.
    virtual void HandleCreated() {}
    // Where the window lies in its parent's client area, in the DPI's pixels.
    virtual RECT WindowBounds() const;
    // Runs when the form's DPI changed, after the window took its new bounds and font.
    virtual void DpiChanged() {}
    // The object that tells a screen reader what the control shows, made when a client first
    // asks; nullptr leaves the answer to the system (a system control's own).
    virtual TAccessible* NewAccessible() { return nullptr; }

    void LosingUse() override;

    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);

    // Notifications reflected from the parent; true when handled.
    virtual bool CNCommand(WORD /*code*/) { return false; }
    virtual bool CNNotify(NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool CNDrawItem(DRAWITEMSTRUCT& /*item*/) { return false; }
    virtual bool CNMeasureItem(MEASUREITEMSTRUCT& /*item*/) { return false; }
    // The brush for the control's background and its text colours in dc.
    virtual HBRUSH CNCtlColor(HDC dc);

    void BoundsChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void CaptionChanged() override;
    void FontChanged() override;
    void ColorChanged() override;

    // Registers a window class of the toolkit's own, once; raises when the system refuses it.
    static void RegisterOwnClass(const wchar_t* name, UINT style = CS_DBLCLKS);

private:
    friend class TControl;
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    // Both procedures: the object's WndProc behind the error guard.
    static LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC fallback);
    void Attach(HWND hwnd);
    void Detach();
    TWinControl* ChildFromId(UINT id) const;
    void CreateChildHandles();
    LRESULT AnswerGetObject(WPARAM wParam, LPARAM lParam);
    // Clients that still hold the object find it disconnected.
    void ReleaseAccessible();

    HWND handle_ = nullptr;
    bool subclassed_ = false; // a system control, chained by SetWindowSubclass
    std::vector<TControl*> controls_;
    TComPtr<TAccessible> accessible_;
};
