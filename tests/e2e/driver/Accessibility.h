#pragma once
// What a screen reader sees of the program, read from this other process: a control's
// accessible object through AccessibleObjectFromWindow, and the events the program raises,
// through an out-of-process WinEvent hook.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "runtime/ComPtr.h"
#include "runtime/ComScopeWin32.h"

namespace e2e {

// A control's client object, released with the reader.
class AccessibleReader {
public:
    explicit AccessibleReader(HWND control);
    AccessibleReader(const AccessibleReader&) = delete;
    AccessibleReader& operator=(const AccessibleReader&) = delete;

    bool Found() const { return static_cast<bool>(object_); }
    // Child 0 is the control itself; a failed call gives an empty name, role or state -1.
    std::wstring Name(long child = CHILDID_SELF) const;
    std::wstring Value(long child = CHILDID_SELF) const;
    long Role(long child = CHILDID_SELF) const;
    long State(long child = CHILDID_SELF) const;
    long ChildCount() const;
    HRESULT NameResult(long child = CHILDID_SELF) const;
    HRESULT DoDefaultAction(long child = CHILDID_SELF) const;

private:
    // COM stays set up on this thread while the object is held.
    const TComScope com_;
    TComPtr<IAccessible> object_;
};

struct WinEvent {
    DWORD event;
    HWND hwnd;
    LONG object;
    LONG child;
    bool operator==(const WinEvent&) const = default;
};

// Records the events of one process from creation on, while this thread pumps messages.
class WinEventRecorder {
public:
    explicit WinEventRecorder(DWORD processId);
    ~WinEventRecorder();
    WinEventRecorder(const WinEventRecorder&) = delete;
    WinEventRecorder& operator=(const WinEventRecorder&) = delete;

    // Pumps until the event has been seen (since the last Clear) or the time is up.
    bool WaitFor(const WinEvent& wanted, DWORD milliseconds = 3000);
    // What arrived of one kind, in order. The events of input that an input helper saw
    // handled are all here: the events a thread raises are queued for this one as they are
    // raised.
    std::vector<WinEvent> Seen(DWORD event);
    // Forgets what arrived so far; the events of input already handled are among it.
    void Clear();

private:
    static void CALLBACK Callback(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                  LONG child, DWORD thread, DWORD time);
    // Dispatches what has arrived, which the hook's callback records.
    void Drain();

    HWINEVENTHOOK hook_ = nullptr;
    std::vector<WinEvent> events_;
};

} // namespace e2e
