// DLLs beside the setup program: the same table as for the program, read from the setup
// program that scripts/dist made. Each marker DLL, alone beside a copy of the setup program
// in a fresh folder (as in a Downloads folder), with native-first loading: the setup
// program shows its first page and ends with キャンセル, and only the names below ran.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>

#include "tests/e2e/driver/PlantedDll.h"
#include "tests/e2e/driver/Program.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
// Measured under Wine: the NSIS stub imports comctl32 and user32 as usual, and Wine's
// comctl32 imports uxtheme and its user32 version, so these two load with the process,
// before the stub's own search order is set; Wine's uxtheme loads msimg32 by bare name when
// it first draws, from the program's folder whatever the search order (the program itself
// loads msimg32 from the system folder first, which the stub does not). Nothing in the
// script reaches that far. Any other name running fails the test, and so does one of these
// no longer running (the list is then shortened).
const std::set<std::string> LoadedWithTheStub = {"msimg32", "uxtheme", "version"};

const fs::path SetupExe =
    BuildPath(DIST_OUT) / (std::wstring(L"Brisanta-") + L"" DIST_VERSION + L"-setup.exe");

// Shows the first page and ends when キャンセル is pressed; with a marker of one of the names
// above it need not start at all (the marker lacks what Wine's DLLs import from it).
void ShowsItsFirstPage(const fs::path& setup, bool loadsAMarker) {
    const ChildProcess run(L"\"" + setup.wstring() + L"\"", setup.parent_path().wstring());
    HWND page = nullptr, cancel = nullptr;
    const bool shown = WaitUntil(
        [&] {
            page = FindWindowW(nullptr, L"Oskavel Brisantaシステム セットアップ");
            cancel = page ? FindWindowExW(page, nullptr, L"Button", L"キャンセル") : nullptr;
            return cancel && IsWindowVisible(page);
        },
        loadsAMarker ? 3000 : 15000);
    EXPECT_TRUE(shown || loadsAMarker);
    // The page drawn in full before it goes, so that whatever drawing loads has loaded.
    if (page)
        RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (cancel) PostMessageW(cancel, BM_CLICK, 0, 0);
    const bool ended = run.WaitForExit(10000);
    EXPECT_TRUE(ended || loadsAMarker) << "キャンセル did not end the setup program";
}
} // namespace

TEST(InstallerPlantedDll, OnlyWhatLoadsWithTheStubRunsBesideTheSetupProgram) {
    const std::vector<Import> table = PlantTable(SetupExe);
    for (const Import& import : table) {
        SCOPED_TRACE(import.dll);
        const fs::path folder = fs::temp_directory_path() /
                                (L"brisanta-setup-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(SetupExe, folder / SetupExe.filename());
        {
            const PlantedDll planted(folder, import, SetupExe.filename().wstring());
            ASSERT_TRUE(planted.TakenByName()) << "the marker is not one the loader would take";
            const bool loadsAMarker = LoadedWithTheStub.count(import.dll) == 1;
            ShowsItsFirstPage(folder / SetupExe.filename(), loadsAMarker);
            EXPECT_EQ(planted.Ran(), loadsAMarker) << import.dll << ".dll beside the setup program";
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}
