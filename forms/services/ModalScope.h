#pragma once
// While a modal window of the program shows (a form, a message, the save dialog), the
// program's other windows are disabled, whichever window of whichever program is in
// front, so that nothing behind it takes input; they come back when it goes.
#include <windows.h>

#include <vector>

class TModalScope {
public:
    // `keep` is left alone: the modal window itself, or the owner of a system dialog,
    // which disables its owner itself and gives it back before it goes, so that the
    // activation returns there.
    explicit TModalScope(HWND keep);
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

private:
    std::vector<HWND> disabled_;
};
