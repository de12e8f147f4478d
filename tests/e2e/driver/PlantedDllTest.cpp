// No DLL from the program's folder runs. For each DLL the program could take from there
// (its own imports outside the KnownDLLs, read from the built executable, and what system
// DLLs load at start), a marker DLL of that name alone beside a copy of the program, with
// the loader told to take it first as Windows does: the marker never runs, and the program
// shows its pictures, opens the selection dialog and ticks with the system's own DLLs.
#include <gtest/gtest.h>

#include "PlantedDll.h"
#include "Program.h"
#include "SelectionDialog.h"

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
    for (const fs::path& module : modules) {
        if (module.filename() == L"Brisanta.exe") continue;
        EXPECT_FALSE(fs::equivalent(module.parent_path(), folder)) << module;
    }
}
} // namespace

TEST(PlantedDll, TheProgramImportsOnlyKnownDllsAtStart) {
    for (const Import& import : ImportsOf(FromUnix(BRISANTA_EXE))) {
        if (!import.delayed) {
            EXPECT_TRUE(KnownDll(import.dll)) << import.dll;
        }
    }
}

TEST(PlantedDll, NoneFromTheProgramsFolderRunsAndTheProgramWorks) {
    const std::vector<Import> table = PlantTable(FromUnix(BRISANTA_EXE));
    for (const Import& import : table) {
        SCOPED_TRACE(import.dll);
        const StagedFolder folder(false);
        const PlantedDll planted(folder.Root(), import, L"Brisanta.exe");
        ASSERT_TRUE(planted.TakenByName()) << "the marker is not one the loader would take";
        EXPECT_NO_THROW({
            RunningProgram program(folder, folder.Elsewhere());
            Works(program, folder.Root());
        });
        EXPECT_FALSE(planted.Ran()) << import.dll << ".dll from the program's folder ran";
    }
}
