#pragma once
// One run at a time per program folder: a run holds SystemDir\Run.lock open without
// sharing and deletes it on close. The lock file covers every window, session and PC that
// runs the same folder (a shared drive too), and the system closes it, and so deletes it,
// when the process ends, killed or not, so it never outlives its run.
#include <string>

#include "runtime/HandleWin32.h"

namespace Main {
constexpr wchar_t RunLockName[] = L"Run.lock";

class TRunLock {
public:
    // Takes the lock of that System folder; not held when another run has it. Any other
    // failure raises EInOutError with the system's code and a message that names the
    // folder, which the user has to put right (a read-only or missing System folder).
    explicit TRunLock(const std::wstring& systemDir);

    bool Held() const { return static_cast<bool>(file_); }
    void Release() { file_.reset(); }

    // No run of that folder is going on now: the lock could be taken (and is let go again).
    static bool Free(const std::wstring& systemDir);

private:
    UniqueFile file_;
};
} // namespace Main
