// What a reinstall, an upgrade and an uninstall keep of the user's: a workbook or catalogue
// that a run or the user changed stays byte for byte with the shipped one beside it, an
// untouched installation is upgraded, a silent uninstall keeps what was changed, and
// neither the setup program nor the uninstaller changes anything while the program runs.
#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "tests/dist/Installation.h"
#include "tests/e2e/driver/MessageWindows.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/RunSteps.h"

namespace fs = std::filesystem;
using namespace dist;
using namespace e2e;

namespace {
const std::wstring Workbook = L"System\\KOV.sys";
const std::wstring Catalogue = L"System\\CityList.csv";
const std::wstring RunWorkbook = L"System\\Chart_R3.xlsm";
const std::wstring Notes = L"setup.log";
const std::vector<std::wstring> Nothing;

std::wstring Beside(const std::wstring& stem, const std::wstring& extension,
                    const std::wstring& version = Version) {
    return L"System\\" + stem + L"(配布版 " + version + L")" + extension;
}

fs::path OtherSetupExe() {
    return BuildPath(DIST_OUT) / L"other" / L"Brisanta-" OTHER_VERSION "-setup.exe";
}

std::string Shipped(const std::wstring& relative) {
    return ReadBytes(DistFolder() / relative);
}

// The installer's log of what it kept: UTF-16 with its byte-order mark.
std::wstring ReadNotes() {
    const std::string bytes = ReadBytes(InstallDir() / Notes);
    if (bytes.size() < 2) return {};
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    memcpy(text.data(), bytes.data() + 2, text.size() * sizeof(wchar_t));
    return text;
}

void Write(const std::wstring& relative, const std::string& bytes) {
    fs::create_directories((InstallDir() / relative).parent_path());
    ASSERT_TRUE(WriteBytes(InstallDir() / relative, bytes)) << relative;
}

class InstallerKeeps : public Installer {
protected:
    static void Install(const fs::path& setup = SetupExe()) {
        ASSERT_EQ(RunToEnd(Silently(setup)), 0u) << setup;
    }
};

// A whole run of the installed program with the stand-in spreadsheet application, which
// writes into the workbook; the program stores it back into KOV.sys.
void RunChangingTheWorkbook() {
    const TempFolder scratch;
    const StandinControl sheet(scratch.Path() + L"\\control");
    sheet.Script("write 100 C0FFEE\n");
    const fs::path work = scratch.MakeDir(L"成果");
    RunningProgram program(InstallDir() / L"Brisanta.exe", work);
    ASSERT_TRUE(ChooseSapporo(program));
    const HWND save = SaveDialog(program);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(ChooseFile(save, (work / L"結果.txt").wstring()));
    const HWND done = WaitForMessage(program, L"情報", Completion);
    ASSERT_NE(done, nullptr) << sheet.Error();
    ASSERT_TRUE(Press(done, L"OK"));
    PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit());
}

void RenameToRunWorkbook() {
    fs::rename(InstallDir() / Workbook, InstallDir() / RunWorkbook);
    Write(RunWorkbook, StoredWorkbook());
}
} // namespace

TEST_F(InstallerKeeps, WhatARunOrTheUserChangedAndPutsTheShippedFileBeside) {
    const std::wstring workbookBeside = Beside(L"KOV", L".sys");
    const std::wstring catalogueBeside = Beside(L"CityList", L".csv");
    const struct {
        const char* what;
        std::function<void()> change;
        // The files that stay as they were, each with the name of the shipped one beside it.
        std::map<std::wstring, std::wstring> kept;
    } cases[] = {
        {"a run stored its changes in the workbook",
         RunChangingTheWorkbook,
         {{Workbook, workbookBeside}}},
        {"the user put the provider's workbook in place",
         [] { Write(Workbook, "PK\x03\x04 the provider's real analysis workbook"); },
         {{Workbook, workbookBeside}}},
        {"the user edited the catalogue",
         [] {
             Write(Catalogue, Shipped(Catalogue) + Sjis(L"北海道,1,新市,01999,,,1,2,3,4,1\r\n"));
         },
         {{Catalogue, catalogueBeside}}},
        {"a run cut short left the latest workbook under its run name",
         RenameToRunWorkbook,
         {{RunWorkbook, workbookBeside}}},
        {"a folder unpacked from the ZIP: nothing recorded, the shipped bytes",
         [] {
             RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(UninstallKey) + L"\\Files").c_str());
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveInstallation();
        Install();
        c.change();
        const Files before = Snapshot(InstallDir());
        // The change took effect: the kept file differs from the shipped one.
        for (const auto& [name, beside] : c.kept)
            ASSERT_NE(before.at(name), Shipped(name == RunWorkbook ? Workbook : name)) << name;

        Install();
        // Every shipped file replaced but those kept; no KOV.sys beside the run's workbook;
        // what is not shipped as it was.
        Files expected = before;
        for (const auto& [name, bytes] : Snapshot(DistFolder()))
            if (!c.kept.count(name) && !(name == Workbook && before.count(RunWorkbook)))
                expected[name] = bytes;
        const std::wstring notes = ReadNotes();
        for (const auto& [name, beside] : c.kept) {
            expected[beside] = Shipped(name == RunWorkbook ? Workbook : name);
            EXPECT_NE(notes.find(name), std::wstring::npos) << notes;
            EXPECT_NE(notes.find(beside), std::wstring::npos) << notes;
        }
        if (!c.kept.empty()) expected[Notes] = ReadBytes(InstallDir() / Notes);
        EXPECT_EQ(Differences(Snapshot(InstallDir()), expected), Nothing);
    }
}

TEST_F(InstallerKeeps, NothingOfAnUntouchedInstallationThatALaterReleaseReplaces) {
    Install();
    Install(OtherSetupExe());
    const fs::path other = OtherSetupExe().parent_path() / L"dist";
    ASSERT_NE(ReadBytes(other / Workbook), Shipped(Workbook));
    auto expected = Snapshot(other);
    expected[L"uninstall.exe"] = ReadBytes(InstallDir() / L"uninstall.exe");
    EXPECT_EQ(Differences(Snapshot(InstallDir()), expected), Nothing);
    EXPECT_EQ(RegString(L"DisplayVersion"), L"" OTHER_VERSION);
}

TEST_F(InstallerKeeps, OnASilentUninstallWhatWasChangedAndTheFoldersHoldingIt) {
    Install();
    Write(Workbook, StoredWorkbook());
    // The reinstall puts the shipped workbook beside the changed one; that one goes.
    Install();
    ASSERT_TRUE(fs::exists(InstallDir() / Beside(L"KOV", L".sys")));
    Write(RunWorkbook, StoredWorkbook() + "and a cut-short run's change");
    Write(L"System\\SelectedCity.dat", "x\r\n");
    Write(L"分析結果\\結果.csv", "1,2,3\r\n");
    const auto before = Snapshot(InstallDir());

    UninstallQuietly();
    Files kept;
    for (const auto* name : {&Workbook, &RunWorkbook})
        kept[*name] = before.at(*name);
    kept[L"分析結果\\結果.csv"] = before.at(L"分析結果\\結果.csv");
    EXPECT_EQ(Differences(Snapshot(InstallDir()), kept), Nothing);
    EXPECT_FALSE(fs::exists(InstallDir() / L"manual"));
    EXPECT_FALSE(fs::exists(Shortcut()));
}

TEST_F(InstallerKeeps, EveryFileAsItWasWhileTheProgramRuns) {
    Install();
    Write(Workbook, StoredWorkbook());
    const fs::path dir = InstallDir();
    RunningProgram program(dir / L"Brisanta.exe", KnownFolder(FOLDERID_LocalAppData));
    const auto before = Snapshot(dir);

    EXPECT_NE(RunToEnd(Silently(SetupExe())), 0u);
    EXPECT_EQ(Differences(Snapshot(dir), before), Nothing);

    // The registered command hands over to a copy of the uninstaller and ends with 0 whatever
    // the copy does; the copy, run as that hand-over runs it, gives the uninstall's exit code.
    const TempFolder elsewhere;
    const fs::path copy = fs::path(elsewhere.Path()) / L"uninstall.exe";
    fs::copy_file(dir / L"uninstall.exe", copy);
    EXPECT_NE(RunToEnd(L"\"" + copy.wstring() + L"\" /S _?=" + dir.wstring()), 0u);
    EXPECT_EQ(RunToEnd(RegString(L"QuietUninstallString")), 0u);
    EXPECT_EQ(Differences(Snapshot(dir), before), Nothing);
    EXPECT_TRUE(KeyExists());

    PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitForExit());
}
