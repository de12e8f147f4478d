#pragma once
// The application object: its own top-level window (which carries the taskbar entry and
// the title and owns the forms), the forms it created, the message loop and the default
// error report.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ComScopeWin32.h"

class Exception;
class TForm;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Raises an error when the application window cannot be made.
    void Initialize();
    // The application window: owner of the forms, parent of shell error boxes.
    HWND Handle() const { return handle_; }

    // The full path of the running executable.
    static std::wstring ExeName();

    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title);

    // Creates a form of type T and builds it from its layout; the first form created
    // becomes the main form. The reference is set before the form's OnCreate runs.
    template <class T> void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        AddForm(std::move(form));
    }
    TForm* MainForm() const { return mainForm_; }
    // The program's form that was last activated, while it is shown.
    TForm* ActiveForm() const { return activeForm_; }
    void SetActiveForm(TForm* form) { activeForm_ = form; }
    // The modal form shown last, while it shows.
    TForm* ModalForm() const { return modalForms_.empty() ? nullptr : modalForms_.back(); }
    void PushModal(TForm* form) { modalForms_.push_back(form); }
    void PopModal(TForm* form);
    // The window that owns a modal window of the program: the modal form that shows, else
    // the main form while it is visible; the hidden application window only before there is
    // one. An owned window shows above its owner, and above a top-most owner it is top-most
    // too.
    HWND DialogOwner() const;
    // Makes the application window's taskbar entry appear (with the main form).
    void ShowTaskbarEntry();

    // Dispatches every message already waiting and returns without waiting for more.
    void ProcessMessages();
    // Dispatches the next message if one is waiting; false when none was, or it was
    // WM_QUIT.
    bool ProcessMessage();
    // Waits for one message and dispatches it.
    void HandleMessage();
    // Shows the main form and runs the message loop until Terminate is called or a
    // WM_QUIT arrives.
    void Run();
    // Ends the message loop, and the message boxes and system dialogs that show, as if
    // cancelled; a modal form ends its loop by itself.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Cancels the program's message boxes and system dialogs that show.
    void CancelDialogs();
    // True while the forms are asked whether the session may end, rather than closed.
    bool QueryingEndSession() const { return queryingEndSession_; }
    void SetQueryingEndSession(bool querying) { queryingEndSession_ = querying; }

    // The default error report: error icon, OK, the title as caption. OnException, when
    // set, replaces it. Errors reach it through Guard (ErrorGuard.h), whose sink the
    // application is from its construction on.
    void HandleException(const Exception& error);
    std::function<void(const Exception&)> OnException;

private:
    void AddForm(std::unique_ptr<TForm> form);
    bool DispatchOne(const MSG& msg);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
    std::wstring title_;
    bool terminated_ = false;
    bool queryingEndSession_ = false;
    std::optional<TComScope> com_;
    bool classRegistered_ = false;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    std::vector<TForm*> modalForms_;
};

extern TApplication* Application;
