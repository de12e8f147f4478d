/*
 * Runs processes inside Windows job objects, so that one handle governs a process and its
 * descendants. The constructor builds the job before the process, and the destructor terminates
 * the job and then waits for it to empty. The two free functions at the end apply the same idea to
 * the calling process: OwnChildren joins it to a job held in ownJob, and EndOwnChildren walks that
 * job's process list. EndOwnChildren does nothing until OwnChildren has run.
 */
#include "tests/support/ChildProcess.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "tests/support/Wait.h"

namespace {
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + " failed with error " +
                             std::to_string(GetLastError()));
}
} // namespace

// The command line is taken by value because CreateProcessW may write into the buffer it is given.
ChildProcess::ChildProcess(std::wstring commandLine, const std::wstring& directory)
    : job_(CreateJobObjectW(nullptr, nullptr)) {
    if (!job_) Fail("CreateJobObject");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits))
        Fail("SetInformationJobObject");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that nothing it starts escapes it.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, directory.empty() ? nullptr : directory.c_str(), &startup,
                        &started))
        Fail("CreateProcess");
    const UniqueHandle thread(started.hThread);
    process_.reset(started.hProcess);
    id_ = started.dwProcessId;
    // A process that did not get into the job would outlive it, and a constructor that throws runs
    // no destructor, so the suspended process is ended by hand here.
    if (!AssignProcessToJobObject(job_.get(), started.hProcess)) {
        TerminateProcess(started.hProcess, 1);
        Fail("AssignProcessToJobObject");
    }
    if (ResumeThread(started.hThread) == static_cast<DWORD>(-1)) Fail("ResumeThread");
}

ChildProcess::~ChildProcess() {
    // Closing the job would end everything in it as well; ending it first lets the
    // processes be gone before the test's folders are removed.
    TerminateJobObject(job_.get(), 1);
    (void)WaitForAll(5000);
}

// A failed query counts as ended, so the wait stops at once with true instead of running to its
// limit.
bool ChildProcess::WaitForAll(DWORD milliseconds) const {
    return WaitUntil(
        [this] {
            JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
            return !QueryInformationJobObject(job_.get(), JobObjectBasicAccountingInformation,
                                              &info, sizeof info, nullptr) ||
                   info.ActiveProcesses == 0;
        },
        milliseconds);
}

bool ChildProcess::WaitForExit(DWORD milliseconds) const {
    return WaitForSingleObject(process_.get(), milliseconds) == WAIT_OBJECT_0;
}

// A process that itself exits with 259, the value of STILL_ACTIVE, looks as if it were still
// running; WaitForExit tells the two apart.
DWORD ChildProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

namespace {
// Kept open for the life of the process: closing the last handle would end this process too, as a
// member of the job.
HANDLE ownJob = nullptr;
} // namespace

void OwnChildren() {
    if (ownJob) return;
    ownJob = CreateJobObjectW(nullptr, nullptr);
    if (!ownJob) Fail("CreateJobObject");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(ownJob, JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits) ||
        !AssignProcessToJobObject(ownJob, GetCurrentProcess()))
        Fail("joining a job");
}

void EndOwnChildren() {
    if (!ownJob) return;
    // The list's ids follow its header; read through a pointer of their own rather than
    // past the end of the header's one-element array.
    constexpr size_t MaxIds = 256;
    constexpr size_t IdsAt = offsetof(JOBOBJECT_BASIC_PROCESS_ID_LIST, ProcessIdList);
    // Room for the header and 256 ids: 8 + 256 * 8 = 2056 bytes in a 64-bit build. With more
    // processes in the job the query fails, and so this function throws.
    std::vector<unsigned char> buffer(IdsAt + MaxIds * sizeof(ULONG_PTR));
    auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
    list->NumberOfAssignedProcesses = MaxIds;
    if (!QueryInformationJobObject(ownJob, JobObjectBasicProcessIdList, buffer.data(),
                                   static_cast<DWORD>(buffer.size()), nullptr))
        Fail("listing the job's processes");
    const auto* ids = reinterpret_cast<const ULONG_PTR*>(buffer.data() + IdsAt);
    for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i) {
        const DWORD pid = static_cast<DWORD>(ids[i]);
        if (pid == GetCurrentProcessId()) continue;
        const UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
        if (!process) continue; // ended meanwhile
        TerminateProcess(process.get(), 1);
        // Termination is asynchronous, so each process gets up to five seconds to be really gone.
        WaitForSingleObject(process.get(), 5000);
    }
}
