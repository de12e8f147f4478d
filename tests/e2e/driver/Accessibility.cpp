/*
 * Reads a control's IAccessible properties, turning a failed text query into an empty string and a
 * failed number query into -1, and collects WinEvents in a vector. The hook's callback runs only
 * while the thread that set the hook handles messages, so WaitFor, Seen and Clear each drain the
 * queue before they use events_. The callback finds that vector through one file-wide pointer, so
 * only one recorder may be alive at a time.
 */
#include "tests/e2e/driver/Accessibility.h"

#include "tests/support/Wait.h"

namespace e2e {
namespace {
VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Takes ownership of the BSTR: copies it by its stored length, then frees it. Null gives an empty
// string, and SysFreeString accepts null.
std::wstring Taken(BSTR text) {
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

// A successful call whose variant is not VT_I4 also counts as failed and gives -1.
long Number(HRESULT hr, const VARIANT& v) {
    return SUCCEEDED(hr) && v.vt == VT_I4 ? v.lVal : -1;
}

// The events of the one recorder whose hook is set: the callback carries no context.
std::vector<WinEvent>* recorded = nullptr;
} // namespace

AccessibleReader::AccessibleReader(HWND control) {
    // COM set up otherwise on this thread serves as well; without COM there is no object,
    // which Found() tells.
    if (!com_.Usable()) return;
    AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(object_.put()));
}

std::wstring AccessibleReader::Name(long child) const {
    BSTR name = nullptr;
    if (object_) object_->get_accName(Child(child), &name);
    return Taken(name);
}

HRESULT AccessibleReader::NameResult(long child) const {
    BSTR name = nullptr;
    const HRESULT hr = object_->get_accName(Child(child), &name);
    SysFreeString(name);
    return hr;
}

std::wstring AccessibleReader::Value(long child) const {
    BSTR value = nullptr;
    if (object_) object_->get_accValue(Child(child), &value);
    return Taken(value);
}

long AccessibleReader::Role(long child) const {
    VARIANT role;
    VariantInit(&role);
    return object_ ? Number(object_->get_accRole(Child(child), &role), role) : -1;
}

long AccessibleReader::State(long child) const {
    VARIANT state;
    VariantInit(&state);
    return object_ ? Number(object_->get_accState(Child(child), &state), state) : -1;
}

long AccessibleReader::ChildCount() const {
    long count = -1;
    if (object_ && FAILED(object_->get_accChildCount(&count))) count = -1;
    return count;
}

HRESULT AccessibleReader::DoDefaultAction(long child) const {
    return object_ ? object_->accDoDefaultAction(Child(child)) : E_FAIL;
}

// The hook takes the whole event range of the process; WaitFor and Seen do the filtering.
WinEventRecorder::WinEventRecorder(DWORD processId) {
    recorded = &events_;
    hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &Callback, processId, 0,
                            WINEVENT_OUTOFCONTEXT);
}

WinEventRecorder::~WinEventRecorder() {
    if (hook_) UnhookWinEvent(hook_);
    recorded = nullptr;
}

void CALLBACK WinEventRecorder::Callback(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object,
                                         LONG child, DWORD, DWORD) {
    if (recorded) recorded->push_back({event, hwnd, object, child});
}

void WinEventRecorder::Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

bool WinEventRecorder::WaitFor(const WinEvent& wanted, DWORD milliseconds) {
    return WaitUntil(
        [&] {
            // Without pumping on each poll, events_ would never grow. The search covers everything
            // since the last Clear, so an event recorded before the call matches at once.
            Drain();
            for (const WinEvent& e : events_)
                if (e == wanted) return true;
            return false;
        },
        milliseconds);
}

std::vector<WinEvent> WinEventRecorder::Seen(DWORD event) {
    Drain();
    std::vector<WinEvent> seen;
    for (const WinEvent& e : events_)
        if (e.event == event) seen.push_back(e);
    return seen;
}

void WinEventRecorder::Clear() {
    // Events still queued would otherwise be recorded after the clearing and look new.
    Drain();
    events_.clear();
}

} // namespace e2e
