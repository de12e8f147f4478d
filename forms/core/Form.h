#pragma once
// A top-level window built from its layout table. A derived form declares its
// components and handlers in its constructor; the application then builds the components
// from the table, binds the handlers named there and runs OnCreate. The main form's
// windows are created with it; any other form's on its first showing, so that a dialog
// kept hidden until later costs nothing at start-up.
#include <map>
#include <memory>
#include <string>

#include "forms/core/Layout.h"
#include "forms/core/ModalResult.h"
#include "forms/core/WinControl.h"
#include "forms/graphics/DpiScale.h"

class TForm : public TWinControl {
public:
    explicit TForm(const TFormLayout& layout);
    ~TForm() override;

    const wchar_t* ClassName() const override { return layout_.ClassName; }

    // Builds the form's components from its layout (and, for the main form, their
    // windows), then runs OnCreate.
    void Build();

    void Show();
    void Hide() { SetVisible(false); }
    // Asks OnCloseQuery; a modal form ends its modal loop, the main form ends the
    // program, any other form hides.
    void Close();
    bool CloseQuery();
    // Shows the form, disables the program's other windows and runs messages until a
    // modal result is set; returns it.
    int ShowModal();
    int ModalResult = mrNone;

    // The DPI the form is laid out at: its monitor's, or less where the window would not fit
    // inside the monitor's work area at that (never less than 96).
    int FormDpi() const { return dpi_; }

    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);

    TWinControl* ActiveControl() const { return activeControl_; }
    // Focuses the control now when the form is the active window, else when it is next
    // activated.
    void SetActiveControl(TWinControl* control);
    void FocusChanged(TWinControl* control);
    // Tab and Shift+Tab, arrows, Enter and Esc that the focused control does not want.
    bool DialogKey(UINT key, TWinControl* from);

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TCloseQueryEvent OnCloseQuery;

protected:
    bool ShowsText() const override { return false; }
    template <class T> void Declare(T*& field, const wchar_t* name) {
        auto component = std::make_unique<T>();
        component->SetName(name);
        field = component.get();
        InsertComponent(std::move(component));
    }
    template <class F> void Handler(const wchar_t* name, void (F::*method)(TObject*)) {
        F* self = static_cast<F*>(this);
        notifyHandlers_[name] = [self, method](TObject* sender) { (self->*method)(sender); };
    }
    template <class F> void Handler(const wchar_t* name, void (F::*method)(TObject*, bool&)) {
        F* self = static_cast<F*>(this);
        closeQueryHandlers_[name] = [self, method](TObject* sender, bool& canClose) {
            (self->*method)(sender, canClose);
        };
    }

    TCreateParams CreateParams() const override;
    HWND ParentWindow() const override;
    void HandleCreated() override;
    RECT WindowBounds() const override;
    void DpiChanged() override;
    void VisibleChanged() override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    TNotifyEvent NotifyHandler(const wchar_t* name) const;
    void BuildComponent(const TLayoutRow& row);
    // The DPI of the monitor the form opens on: its owner's, the main form's.
    int InitialDpi() const;
    // The monitor the form opens on: its owner's, or the primary one.
    HMONITOR OwnerMonitor() const;
    // The window's size with the layout's client area at layoutDpi and the frame of a
    // monitor at monitorDpi.
    SIZE FrameSize(int layoutDpi, int monitorDpi) const;
    // Takes the DPI of the monitor the window is on, and lays the form out at the largest
    // DPI up to it at which the window fits the monitor's work area; returns the window's size.
    SIZE LayOutFrame(int dpi, HMONITOR monitor);
    // Lays the form out again at a new DPI, at the suggested rectangle where that is a place
    // on a monitor, else around its centre; inside the work area unless it is where Windows
    // suggested.
    void ChangeDpi(int dpi, const RECT* suggested);
    void Centre();
    void Activated();
    TWinControl* FindButton(bool (*pick)(const TWinControl&)) const;

    const TFormLayout& layout_;
    TFormStyle formStyle_;
    int dpi_ = BaseDpi;
    int monitorDpi_ = BaseDpi;
    TWinControl* activeControl_ = nullptr;
    bool modal_ = false;
    std::map<std::wstring, TNotifyEvent> notifyHandlers_;
    std::map<std::wstring, TCloseQueryEvent> closeQueryHandlers_;
};
