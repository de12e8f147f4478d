#pragma once
// The application object: its own hidden top-level window (which carries the taskbar
// entry and the title and owns the forms), the message loop and the default error report.
#include <windows.h>

#include <string>

class Exception;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    // The application window: owner of the forms, parent of shell error boxes.
    HWND Handle() const { return handle_; }

    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title);

    // Dispatches every message already waiting and returns without waiting for more.
    void ProcessMessages();
    // Runs the message loop until Terminate is called.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The default error report: error icon, OK, the title as caption; a "." is added
    // when the message's last character sorts after ".".
    void HandleException(const std::exception& error);

private:
    bool DispatchOne(const MSG& msg);
    HWND handle_ = nullptr;
    std::wstring title_;
    bool terminated_ = false;
};

extern TApplication* Application;

// The title a program gets when none is set: the executable's name without folder and
// extension, every character after the first in lower case.
std::wstring DefaultApplicationTitle(const std::wstring& exePath);
