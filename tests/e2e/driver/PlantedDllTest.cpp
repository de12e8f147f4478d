// No DLL from the program's folder runs. For each DLL the program could take from there
// (its own imports outside the KnownDLLs, read from the built executable, and what system
// DLLs load at start), a marker DLL of that name alone beside a copy of the program, with
// the loader told to take it first as Windows does: the marker never runs, and the program
// shows its pictures, opens the selection dialog and ticks with the system's own DLLs. The
// same holds for the program's way on a system without SetDefaultDllDirectories, taken by a
// build of it that goes that way everywhere and shows that it did.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/HandleWin32.h"
#include "tests/e2e/driver/PlantedDll.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/SelectionDialog.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
fs::path SystemFolder() {
    wchar_t path[MAX_PATH];
    GetSystemDirectoryW(path, MAX_PATH);
    return path;
}

bool Loaded(const std::vector<fs::path>& modules, const wchar_t* name) {
    for (const fs::path& m : modules)
        if (_wcsicmp(m.filename().c_str(), name) == 0 &&
            fs::equivalent(m.parent_path(), SystemFolder()))
            return true;
    return false;
}

// The main window's pictures, the selection dialog and a tick in its check list.
void Works(RunningProgram& program, const fs::path& folder) {
    for (HWND image : program.Controls(L"TImage"))
        EXPECT_TRUE(WaitUntil([&] { return ColoursShown(image) > 16; }))
            << "a picture is not drawn";
    const Dialog dialog(program);
    RECT item{};
    SendMessageW(dialog.List(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    MapWindowPoints(dialog.List(), nullptr, reinterpret_cast<POINT*>(&item), 2);
    const RECT box{item.left, item.top, item.left + 16, item.bottom};
    const std::vector<COLORREF> unticked = ScreenPixels(box);
    ASSERT_TRUE(dialog.ClickItem(0, true));
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixels(box) != unticked; }))
        << "the check box did not change when ticked";

    const std::vector<fs::path> modules = LoadedModules(program.Process());
    for (const wchar_t* name : {L"uxtheme.dll", L"gdiplus.dll"})
        EXPECT_TRUE(Loaded(modules, name)) << name;
    // The common controls are version 6, which the manifest asks for, from the side-by-side
    // store, not version 5 from the system folder.
    const auto comctl32 = std::find_if(modules.begin(), modules.end(), [](const fs::path& m) {
        return _wcsicmp(m.filename().c_str(), L"comctl32.dll") == 0;
    });
    ASSERT_NE(comctl32, modules.end());
    EXPECT_EQ(_wcsicmp(comctl32->parent_path().parent_path().filename().c_str(), L"winsxs"), 0)
        << *comctl32;
    for (const fs::path& module : modules) {
        if (module.filename() == L"Brisanta.exe") continue;
        EXPECT_FALSE(fs::equivalent(module.parent_path(), folder)) << module;
    }
}

// Functions that Vista, or 7 without update KB2533623, lacks: as usual imports they keep
// the program from starting there at all; the program looks them up when it needs them.
constexpr const char* NewerThanVista[] = {"SetDefaultDllDirectories",
                                          "AddDllDirectory",
                                          "RemoveDllDirectory",
                                          "GetSystemTimePreciseAsFileTime",
                                          "GetCurrentThreadStackLimits",
                                          "SetThreadDescription",
                                          "CreateFile2"};

// The build that takes the way of a system without the search flags shows that it did.
bool LoadsByFullPath(const RunningProgram& program) {
    const std::wstring name =
        L"Local\\BrisantaLoadsByFullPath." + std::to_wstring(program.ProcessId());
    const UniqueHandle shown(OpenEventW(SYNCHRONIZE, FALSE, name.c_str()));
    return static_cast<bool>(shown);
}

void NoneFromTheProgramsFolderRuns(const fs::path& exe, bool byFullPath) {
    const std::vector<Import> table = PlantTable(exe);
    for (const Import& import : table) {
        SCOPED_TRACE(import.dll);
        const StagedFolder folder(false);
        fs::copy_file(exe, folder.Root() / L"Brisanta.exe", fs::copy_options::overwrite_existing);
        const PlantedDll planted(folder.Root(), import, L"Brisanta.exe");
        ASSERT_TRUE(planted.TakenByName()) << "the marker is not one the loader would take";
        EXPECT_NO_THROW({
            RunningProgram program(folder, folder.Elsewhere());
            EXPECT_EQ(LoadsByFullPath(program), byFullPath);
            Works(program, folder.Root());
        });
        EXPECT_FALSE(planted.Ran()) << import.dll << ".dll from the program's folder ran";
    }
}
} // namespace

TEST(PlantedDll, TheProgramImportsOnlyKnownDllsAndNothingNewerThanVistaAtStart) {
    bool kernel32 = false;
    for (const Import& import : ImportsOf(BuildPath(BRISANTA_EXE))) {
        if (import.delayed) continue;
        EXPECT_TRUE(KnownDll(import.dll)) << import.dll;
        kernel32 = kernel32 || import.dll == "kernel32";
        for (const char* function : NewerThanVista)
            EXPECT_EQ(std::count(import.names.begin(), import.names.end(), function), 0)
                << function << " from " << import.dll;
    }
    EXPECT_TRUE(kernel32) << "the import table was not read";
}

TEST(PlantedDll, NoneFromTheProgramsFolderRunsAndTheProgramWorks) {
    NoneFromTheProgramsFolderRuns(BuildPath(BRISANTA_EXE), false);
}

TEST(PlantedDll, NoneRunsAndTheProgramWorksWhereItLoadsByFullPath) {
    NoneFromTheProgramsFolderRuns(BuildPath(BRISANTA_BY_FULL_PATH_EXE), true);
}
