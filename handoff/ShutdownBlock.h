#pragma once
// The reason Windows shows for a session end that the program refuses while the workbook
// is out in the spreadsheet application. The calls go through a table so that a test can
// see them: Wine cannot tell which reason a window has registered.
#include <windows.h>

namespace Main {
struct TShutdownBlockCalls {
    BOOL(WINAPI* Create)(HWND window, LPCWSTR reason) = ShutdownBlockReasonCreate;
    BOOL(WINAPI* Destroy)(HWND window) = ShutdownBlockReasonDestroy;
};
// The system's own; a test puts its own in.
extern TShutdownBlockCalls ShutdownBlockCalls;

// Registers the reason on the host's block owner window for as long as it lives.
class TShutdownBlock {
public:
    TShutdownBlock();
    ~TShutdownBlock();
    TShutdownBlock(const TShutdownBlock&) = delete;
    TShutdownBlock& operator=(const TShutdownBlock&) = delete;

    // A session end asked for now is refused.
    static bool Active() { return active_; }

private:
    HWND window_;
    static inline bool active_ = false;
};
} // namespace Main
