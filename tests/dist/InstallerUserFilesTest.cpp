// What a reinstall, an upgrade and an uninstall keep of the user's: a workbook or catalogue
// that a run or the user changed stays byte for byte with the shipped one beside it, an
// untouched installation is upgraded, a silent uninstall keeps what was changed, and
// neither the setup program nor the uninstaller changes anything while the program runs.
#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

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
        const std::wstring notes = ReadNotes(InstallDir());
        for (const auto& [name, beside] : c.kept) {
            expected[beside] = Shipped(name == RunWorkbook ? Workbook : name);
            EXPECT_NE(notes.find(name), std::wstring::npos) << notes;
            EXPECT_NE(notes.find(beside), std::wstring::npos) << notes;
        }
        if (!c.kept.empty()) expected[Notes] = ReadBytes(InstallDir() / Notes);
        // The folder's record lists what the beside files add.
        expected[OwnerRecord] = ReadBytes(InstallDir() / OwnerRecord);
        EXPECT_EQ(Differences(Snapshot(InstallDir()), expected), Nothing);
    }
}

TEST_F(InstallerKeeps, NothingOfAnUntouchedInstallationThatALaterReleaseReplaces) {
    Install();
    Install(OtherSetupExe());
    const fs::path other = OtherSetupExe().parent_path() / L"dist";
    ASSERT_NE(ReadBytes(other / Workbook), Shipped(Workbook));
    auto expected = Snapshot(other);
    for (const auto* name : {L"uninstall.exe", OwnerRecord.c_str()})
        expected[name] = ReadBytes(InstallDir() / name);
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
    // The log says what stayed.
    kept[Notes] = ReadBytes(InstallDir() / Notes);
    EXPECT_EQ(Differences(Snapshot(InstallDir()), kept), Nothing);
    for (const auto* name : {&Workbook, &RunWorkbook})
        EXPECT_NE(ReadNotes(InstallDir()).find(*name), std::wstring::npos)
            << ReadNotes(InstallDir());
    EXPECT_FALSE(fs::exists(InstallDir() / L"manual"));
    EXPECT_FALSE(fs::exists(Shortcut()));
}

TEST_F(InstallerKeeps, EveryFileAsItWasWhileTheProgramRuns) {
    Install();
    Write(Workbook, StoredWorkbook());
    const fs::path dir = InstallDir();
    RunningProgram program(dir / L"Brisanta.exe", KnownFolder(FOLDERID_LocalAppData));
    const auto before = Snapshot(dir);

    EXPECT_EQ(RunToEnd(Silently(SetupExe())), 2u);
    EXPECT_EQ(Differences(WithoutNotes(Snapshot(dir)), WithoutNotes(before)), Nothing);

    // The registered command is the uninstall itself: it says that it stopped.
    EXPECT_EQ(RunToEnd(RegString(L"QuietUninstallString")), 2u);
    EXPECT_EQ(Differences(WithoutNotes(Snapshot(dir)), WithoutNotes(before)), Nothing);
    EXPECT_NE(ReadNotes(dir).find(L"実行中"), std::wstring::npos) << ReadNotes(dir);
    EXPECT_TRUE(KeyExists());

    PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitForExit());
}

TEST_F(InstallerKeeps, NothingThatAnEarlierReleaseInstalledAndNobodyChanged) {
    // The earlier release wrote no record; its workbook and catalogue differ from these.
    const fs::path earlier = EarlierSetupExe().parent_path() / L"dist";
    ASSERT_NE(ReadBytes(earlier / Workbook), Shipped(Workbook));
    ASSERT_NE(ReadBytes(earlier / Catalogue), Shipped(Catalogue));
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"as the earlier release put them", [] {}},
        {"its workbook in the runnable form that a cut-short run left",
         [] {
             std::string runnable = ReadBytes(InstallDir() / Workbook);
             runnable[0] = 0x50;
             fs::remove(InstallDir() / Workbook);
             Write(RunWorkbook, runnable);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveInstallation();
        Install(EarlierSetupExe());
        ASSERT_EQ(ReadBytes(InstallDir() / Workbook), ReadBytes(earlier / Workbook));
        c.change();
        Install();
        auto expected = Snapshot(DistFolder());
        for (const auto* name : {L"uninstall.exe", OwnerRecord.c_str()})
            expected[name] = ReadBytes(InstallDir() / name);
        EXPECT_EQ(Differences(Snapshot(InstallDir()), expected), Nothing);
    }
}

TEST_F(InstallerKeeps, AnEditedBesideFileAndBothWorkbookNames) {
    // The shipped workbook put beside a changed one, then edited by the user, stays: the
    // next shipped copy takes the next free name.
    Install();
    Write(Workbook, StoredWorkbook());
    Install();
    const std::wstring beside = Beside(L"KOV", L".sys");
    ASSERT_EQ(ReadBytes(InstallDir() / beside), Shipped(Workbook));
    Write(beside, StoredWorkbook() + "edited beside");
    Install();
    EXPECT_EQ(ReadBytes(InstallDir() / beside), StoredWorkbook() + "edited beside");
    const std::wstring next = Beside(L"KOV", L".sys", L" 2");
    EXPECT_EQ(ReadBytes(InstallDir() / next), Shipped(Workbook));
    EXPECT_NE(ReadNotes(InstallDir()).find(next), std::wstring::npos) << ReadNotes(InstallDir());
    // Once more: both beside files are as they were, and no third appears.
    const auto before = Snapshot(InstallDir());
    Install();
    EXPECT_EQ(Differences(WithoutNotes(Snapshot(InstallDir())), WithoutNotes(before)), Nothing);

    // Both names of the workbook, each with the user's bytes: both stay, nothing is put
    // beside them, and the log names the one the program runs.
    RemoveInstallation();
    Install();
    Write(Workbook, StoredWorkbook() + "the stored one");
    Write(RunWorkbook, StoredWorkbook() + "the run's one");
    const auto both = Snapshot(InstallDir());
    Install();
    auto expected = both;
    for (const auto& [name, bytes] : Snapshot(DistFolder()))
        if (name != Workbook) expected[name] = bytes;
    expected[Notes] = ReadBytes(InstallDir() / Notes);
    EXPECT_EQ(Differences(Snapshot(InstallDir()), expected), Nothing);
    EXPECT_NE(ReadNotes(InstallDir()).find(L"プログラムは " + RunWorkbook + L" を使います"),
              std::wstring::npos)
        << ReadNotes(InstallDir());
}
