#include "handoff/Workbook.h"

#include <windows.h>

#include <shellapi.h>

#include "catalogue/MainVars.h"
#include "handoff/FileStamp.h"
#include "handoff/FileSystem.h"
#include "handoff/Host.h"
#include "handoff/ShutdownBlock.h"
#include "handoff/WorkbookWait.h"
#include "runtime/Exception.h"
#include "runtime/HandleWin32.h"
#include "runtime/LastErrorWin32.h"

namespace Main {
namespace {
std::wstring InSystemDir(const wchar_t* name) {
    return SystemDir + L"\\" + name;
}
} // namespace

void WriteFirstByte(const std::wstring& path, uint8_t value) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) RaiseLastInOutError();
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)) RaiseLastInOutError();
    DWORD written = 0;
    if (!WriteFile(file.get(), &value, 1, &written, nullptr)) RaiseLastInOutError();
    if (written != 1) throw EInOutError(DiskFullCode);
    if (!CloseHandle(file.release())) RaiseLastInOutError();
}

void PrepareWorkbook() {
    const std::wstring stored = InSystemDir(StoredWorkbookName);
    if (!FileExists(stored)) return;
    WriteFirstByte(stored, RunnableFirstByte);
    // Never replaces a runnable form left by a run that was cut off; that one is used.
    MoveFileW(stored.c_str(), InSystemDir(RunnableWorkbookName).c_str());
}

TWorkbookRun RunWorkbook() {
    const std::wstring workbook = InSystemDir(RunnableWorkbookName);
    SHELLEXECUTEINFOW launch{};
    launch.cbSize = sizeof launch;
    launch.fMask = SEE_MASK_NOCLOSEPROCESS;
    launch.hwnd = Host().LaunchOwner();
    launch.lpVerb = L"open";
    launch.lpFile = workbook.c_str();
    launch.lpDirectory = SystemDir.c_str();
    launch.nShow = SW_SHOWNORMAL;
    // An application may open, write and close the workbook between two looks of the wait.
    const TFileStamp launched = StampOf(workbook);
    if (!ShellExecuteExW(&launch)) return TWorkbookRun::Refused;
    bool seenHeld = false;
    if (launch.hProcess) {
        UniqueHandle process(launch.hProcess);
        seenHeld = WaitForProcessEnd(process.get(), workbook);
    }
    seenHeld = seenHeld || StampMoved(launched, workbook);
    // An application that was already running takes the document over without a process
    // of its own, and a started process may hand it on and end: the file tells, and the
    // other application gets time to open it when nobody was seen holding it yet.
    seenHeld = WaitForRelease(workbook, seenHeld ? 0 : HandOverGrace,
                              [&] { return AttributesMoved(launched, workbook); }) ||
               seenHeld || StampMoved(launched, workbook);
    if (Host().CloseRequested() && HeldOpen(workbook)) return TWorkbookRun::StillHeld;
    return seenHeld ? TWorkbookRun::Released : TWorkbookRun::NeverOpened;
}

TWorkbookRun RunAndStoreWorkbook() {
    const TShutdownBlock block;
    const TWorkbookRun run = RunWorkbook();
    // Left as it is, the workbook is stored back by the next run, once it is let go.
    if (run != TWorkbookRun::StillHeld) StoreWorkbook();
    return run;
}

bool RunnableWorkbookHeld(const std::wstring& systemDir) {
    return HeldOpen(systemDir + L"\\" + RunnableWorkbookName);
}

void StoreWorkbook() {
    const std::wstring stored = InSystemDir(StoredWorkbookName);
    MoveFileW(InSystemDir(RunnableWorkbookName).c_str(), stored.c_str());
    if (!DirectoryExists(SystemDir)) throw EDirectoryNotFound();
    if (!FileExists(stored)) throw EFileNotFound();
    // Clears read-only and hidden that the workbook's user may have set; a failure shows
    // in the write that follows.
    SetFileAttributesW(stored.c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteFirstByte(stored, StoredFirstByte);
}
} // namespace Main
