// What stops the setup program and the uninstaller before they change anything, and what a
// setup cut short leaves: a file that another program holds, a run holding the folder, a
// drive without room, and a setup killed while it copies. The registered uninstall command
// tells each stop by its exit code.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/HandleWin32.h"
#include "tests/dist/Installation.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/RunSteps.h"

namespace fs = std::filesystem;
using namespace dist;
using namespace e2e;

namespace {
// A file held open by this process, as another program would hold it.
UniqueFile Hold(const fs::path& path, DWORD sharing) {
    return UniqueFile(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The shipped folders' files of the program, as relative paths.
std::vector<std::wstring> ShippedNames() {
    std::vector<std::wstring> names;
    for (const auto& [name, bytes] : Snapshot(DistFolder()))
        names.push_back(name);
    return names;
}

fs::path OtherDist() {
    return OtherSetupExe().parent_path() / L"dist";
}

bool PartialFilesBelow(const fs::path& dir) {
    for (const auto* folder : {L"", L"System", L"manual"}) {
        WIN32_FIND_DATAW found;
        const UniqueFind find(FindFirstFileW((dir / folder / L"*.setup-part").c_str(), &found));
        if (find) return true;
    }
    return false;
}

class InstallerStops : public Installer {
protected:
    static void Install(const std::wstring& commandLine) {
        ASSERT_EQ(RunToEnd(commandLine), 0u) << commandLine;
    }
};
} // namespace

TEST_F(InstallerStops, WhileAFileItReplacesIsHeldOrARunHoldsTheFolder) {
    const struct {
        const char* what;
        std::wstring held;
        DWORD sharing;
        const wchar_t* reason;
    } cases[] = {
        {"another program holds the workbook", Workbook, 0, L"別のプログラムが使用しています"},
        {"another program reads the catalogue", Catalogue, FILE_SHARE_READ,
         L"別のプログラムが使用しています"},
        {"the spreadsheet application holds the runnable workbook", RunWorkbook,
         FILE_SHARE_READ | FILE_SHARE_WRITE, L"表計算ソフト"},
        {"a run holds its lock", RunLock, 0, L"分析の実行中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveInstallation();
        Install(Silently(SetupExe()));
        if (c.held == RunWorkbook) fs::rename(InstallDir() / Workbook, InstallDir() / RunWorkbook);
        const UniqueFile held = Hold(InstallDir() / c.held, c.sharing);
        ASSERT_TRUE(held);
        const Files before = WithoutNotes(Snapshot(InstallDir()));

        EXPECT_EQ(RunToEnd(Silently(OtherSetupExe())), Stopped);
        EXPECT_EQ(Differences(WithoutNotes(Snapshot(InstallDir())), before), Nothing);
        EXPECT_NE(ReadNotes(InstallDir()).find(c.reason), std::wstring::npos)
            << ReadNotes(InstallDir());
        EXPECT_EQ(RegString(L"DisplayVersion"), Version);

        // The command that the uninstall entry names stops the same way.
        DeleteFileW((InstallDir() / Notes).c_str());
        EXPECT_EQ(RunToEnd(RegString(L"QuietUninstallString")), Stopped);
        EXPECT_EQ(Differences(WithoutNotes(Snapshot(InstallDir())), before), Nothing);
        EXPECT_NE(ReadNotes(InstallDir()).find(c.reason), std::wstring::npos)
            << ReadNotes(InstallDir());
        EXPECT_TRUE(KeyExists());
    }
}

// X: is a drive of its own, small enough to be filled up (tests/dist/drive).
TEST_F(InstallerStops, WhenTheDriveHasNoRoomForEveryFileItWrites) {
    const fs::path dir = L"X:\\Brisanta";
    const fs::path filler = L"X:\\filler";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::remove(filler, ignored);
    Install(Silently(SetupExe()) + L" /D=" + dir.wstring());
    ASSERT_EQ(RegString(L"InstallLocation"), dir.wstring());

    // What the later release writes, a page at least per file, up to the workbook.
    const auto pages = [](uintmax_t bytes) { return (bytes + 4095) / 4096 * 4096; };
    uintmax_t beforeWorkbook = pages(fs::file_size(dir / L"uninstall.exe"));
    for (const auto& name : ShippedNames())
        if (name != Workbook) beforeWorkbook += pages(fs::file_size(OtherDist() / name));
    const uintmax_t workbook = pages(fs::file_size(OtherDist() / Workbook));
    const struct {
        const char* what;
        uintmax_t free;
    } points[] = {
        {"room for less than the files before the workbook", beforeWorkbook - 4096},
        {"room that runs out within the workbook", beforeWorkbook + workbook / 2},
        {"room for everything but the log", beforeWorkbook + workbook},
    };
    const Files before = WithoutNotes(Snapshot(dir));
    for (const auto& point : points) {
        SCOPED_TRACE(point.what);
        fs::remove(filler, ignored);
        ULARGE_INTEGER free{};
        ASSERT_TRUE(GetDiskFreeSpaceExW(L"X:\\", &free, nullptr, nullptr));
        ASSERT_GT(free.QuadPart, point.free);
        ASSERT_TRUE(WriteBytes(filler, std::string(pages(free.QuadPart - point.free), '\0')));

        EXPECT_EQ(RunToEnd(Silently(OtherSetupExe())), Stopped);
        EXPECT_EQ(Differences(WithoutNotes(Snapshot(dir)), before), Nothing);
        // In the program folder, or in the temporary folder where that could not be written.
        const std::wstring notes = ReadLog(dir / Notes) + ReadLog(TempLog());
        EXPECT_NE(notes.find(L"空き容量が足りません"), std::wstring::npos) << notes;
        EXPECT_EQ(RegString(L"DisplayVersion"), Version);
    }

    // With room again the upgrade goes through.
    fs::remove(filler, ignored);
    Install(Silently(OtherSetupExe()));
    for (const auto& name : ShippedNames())
        EXPECT_EQ(ReadBytes(dir / name), ReadBytes(OtherDist() / name)) << name;
    UninstallQuietly();
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(InstallerStops, KilledWhileItCopiesLeavesEachFileOldOrNewAndTheProgramRunnable) {
    // The setup is killed as soon as a file of it is seen half-way, under its partial name;
    // tried again until a kill lands while the setup runs.
    bool killed = false;
    for (int attempt = 0; attempt < 20 && !killed; ++attempt) {
        RemoveInstallation();
        Install(Silently(SetupExe()));
        const ChildProcess setup(Silently(OtherSetupExe()));
        const ULONGLONG end = GetTickCount64() + 30000;
        while (GetTickCount64() < end && setup.ExitCode() == STILL_ACTIVE) {
            if (PartialFilesBelow(InstallDir())) {
                TerminateProcess(setup.Handle(), 99);
                killed = true;
                break;
            }
        }
        ASSERT_TRUE(setup.WaitForExit(10000));
    }
    ASSERT_TRUE(killed) << "no kill landed while the setup copied";

    for (const auto& name : ShippedNames()) {
        const std::string bytes = ReadBytes(InstallDir() / name);
        EXPECT_TRUE(bytes == Shipped(name) || bytes == ReadBytes(OtherDist() / name)) << name;
    }
    {
        RunningProgram program(InstallDir() / L"Brisanta.exe", KnownFolder(FOLDERID_LocalAppData));
        EXPECT_EQ(WindowText(program.MainWindow()), MainCaption);
        PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.WaitForExit());
    }

    // The next setup clears what the killed one left and puts every file in place.
    Install(Silently(OtherSetupExe()));
    EXPECT_FALSE(PartialFilesBelow(InstallDir()));
    for (const auto& name : ShippedNames())
        EXPECT_EQ(ReadBytes(InstallDir() / name), ReadBytes(OtherDist() / name)) << name;
}
