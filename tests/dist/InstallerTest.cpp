// The installer that scripts/dist made, run in the end-to-end prefix as a user would: its
// Japanese first page, the silent install into the user's own programs folder with its
// shortcut and uninstall entry, the installed (signed) program's start, and the silent
// uninstall.
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/ComPtr.h"
#include "runtime/HandleWin32.h"
#include "tests/dist/Installation.h"
#include "tests/e2e/driver/Program.h"

namespace fs = std::filesystem;
using namespace dist;
using namespace e2e;
using namespace std::chrono_literals;

namespace {
struct Link {
    std::wstring target, workingDir;
};

Link ReadShortcut(const fs::path& path) {
    Link link;
    TComPtr<IShellLinkW> shell;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(shell.put()))))
        return link;
    wchar_t text[MAX_PATH] = L"";
    if (const TComPtr<IPersistFile> file = shell.query<IPersistFile>();
        file && SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
        shell->GetPath(text, MAX_PATH, nullptr, 0);
        link.target = text;
        shell->GetWorkingDirectory(text, MAX_PATH);
        link.workingDir = text;
    }
    return link;
}

} // namespace

TEST_F(Installer, AsksForNoAdministratorRightsAndShowsJapanesePages) {
    const HMODULE image = LoadLibraryExW(SetupExe().c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr) << SetupExe();
    const HRSRC resource = FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(resource, nullptr);
    const std::string manifest(
        static_cast<const char*>(LockResource(LoadResource(image, resource))),
        SizeofResource(image, resource));
    FreeLibrary(image);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;

    const ChildProcess setup(L"\"" + SetupExe().wstring() + L"\"");
    HWND page = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            page = FindWindowW(nullptr, L"Oskavel Brisantaシステム セットアップ");
            return page && IsWindowVisible(page);
        },
        15000));
    HWND cancel = nullptr;
    if (page) {
        EXPECT_NE(FindWindowExW(page, nullptr, L"Button", L"次へ(&N) >"), nullptr);
        cancel = FindWindowExW(page, nullptr, L"Button", L"キャンセル");
        EXPECT_NE(cancel, nullptr);
    }
    if (cancel) PostMessageW(cancel, BM_CLICK, 0, 0);
    EXPECT_TRUE(setup.WaitForExit(10000)) << "キャンセル did not end the installer";
    EXPECT_FALSE(fs::exists(InstallDir()));
}

TEST_F(Installer, SilentInstallPutsTheProgramInTheUsersFolderAndSilentUninstallTakesItAway) {
    ASSERT_EQ(RunToEnd(Silently(SetupExe())), 0u);
    const fs::path dir = InstallDir();

    // The shipped folder, byte for byte and with its files' times (the last commit's, to the
    // two seconds that the installer keeps), the uninstaller and the folder's record.
    std::set<std::wstring> expected = FilesBelow(DistFolder());
    ASSERT_EQ(expected.size(), 6u);
    ASSERT_EQ(expected.count(L"THIRD-PARTY-NOTICES.txt"), 1u);
    expected.insert(L"uninstall.exe");
    expected.insert(OwnerRecord);
    ASSERT_TRUE(fs::exists(dir)) << dir;
    EXPECT_EQ(FilesBelow(dir), expected);
    uintmax_t bytes = 0;
    for (const auto& name : expected) {
        bytes += fs::file_size(dir / name);
        if (name != L"uninstall.exe" && name != OwnerRecord) {
            EXPECT_EQ(ReadBytes(dir / name), ReadBytes(DistFolder() / name)) << name;
            const auto behind =
                fs::last_write_time(DistFolder() / name) - fs::last_write_time(dir / name);
            EXPECT_TRUE(behind >= 0s && behind < 2s) << name;
        }
    }
    // The uninstaller as written, for the check of its signature (Dist.Signatures).
    fs::copy_file(dir / L"uninstall.exe", BuildPath(DIST_OUT) / L"uninstall-as-installed.exe",
                  fs::copy_options::overwrite_existing);

    const Link link = ReadShortcut(Shortcut());
    EXPECT_TRUE(fs::equivalent(link.target, dir / L"Brisanta.exe")) << link.target;
    EXPECT_TRUE(fs::equivalent(link.workingDir, dir)) << link.workingDir;

    const std::wstring uninstaller = L"\"" + (dir / L"uninstall.exe").wstring() + L"\"";
    const struct {
        const wchar_t* name;
        std::wstring value;
    } strings[] = {
        {L"DisplayName", L"Oskavel Brisantaシステム"},
        {L"DisplayVersion", Version},
        {L"Publisher", L"Oskavel Brisanta"},
        {L"InstallLocation", dir.wstring()},
        // Run in place, so that the caller waits for the uninstall and gets its exit code.
        {L"UninstallString", uninstaller + L" _?=" + dir.wstring()},
        {L"QuietUninstallString", uninstaller + L" /S _?=" + dir.wstring()},
    };
    for (const auto& s : strings)
        EXPECT_EQ(RegString(s.name), s.value) << s.name;
    EXPECT_EQ(RegDword(L"NoModify"), 1u);
    EXPECT_EQ(RegDword(L"NoRepair"), 1u);
    // Kilobytes, as Apps & features reads it.
    EXPECT_GE(RegDword(L"EstimatedSize"), bytes / 1024);
    EXPECT_LE(RegDword(L"EstimatedSize"), bytes / 1024 + expected.size());

    {
        // Started from elsewhere, the installed program finds its folder and shows its window.
        RunningProgram program(dir / L"Brisanta.exe", KnownFolder(FOLDERID_LocalAppData));
        EXPECT_EQ(WindowText(program.MainWindow()), MainCaption);
        PostMessageW(program.MainWindow(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.WaitForExit());
    }

    UninstallQuietly();
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_FALSE(fs::exists(Shortcut()));
}

TEST_F(Installer, UninstallLeavesTheUsersWorkingFoldersAlone) {
    ASSERT_EQ(RunToEnd(Silently(SetupExe())), 0u);
    const fs::path dir = InstallDir();
    fs::create_directories(dir / L"分析結果");
    std::ofstream(dir / L"分析結果" / L"結果.csv") << "1,2,3\r\n";
    // What a cut-short run leaves in System is the program's own and goes with it.
    fs::copy_file(dir / L"System" / L"KOV.sys", dir / L"System" / L"Chart_R3.xlsm");
    std::ofstream(dir / L"System" / L"SelectedCity.dat") << "x\r\n";
    // A lock file that no run holds is a left-over one.
    std::ofstream(dir / L"System" / L"Run.lock") << "";

    UninstallQuietly();
    EXPECT_EQ(FilesBelow(dir), std::set<std::wstring>{L"分析結果\\結果.csv"});
    EXPECT_FALSE(fs::exists(dir / L"System"));
    EXPECT_FALSE(fs::exists(dir / L"manual"));
}

TEST_F(Installer, TheShortcutUnderTheEarlierNameGoesWithAnUpgradeAndAnUninstall) {
    ASSERT_EQ(RunToEnd(Silently(EarlierSetupExe())), 0u);
    ASSERT_TRUE(fs::exists(OldShortcut()));
    ASSERT_EQ(RunToEnd(Silently(SetupExe())), 0u);
    EXPECT_FALSE(fs::exists(OldShortcut()));
    EXPECT_TRUE(fs::equivalent(ReadShortcut(Shortcut()).target, InstallDir() / L"Brisanta.exe"));

    // One put back under the earlier name, as a setup of an earlier release over this one
    // would, goes with the uninstall too.
    fs::copy_file(Shortcut(), OldShortcut());
    UninstallQuietly();
    EXPECT_FALSE(fs::exists(OldShortcut()));
    EXPECT_FALSE(fs::exists(Shortcut()));
}

TEST_F(Installer, AnUninstallerFileThatCannotBeDeletedStaysAndTheLogSaysSo) {
    ASSERT_EQ(RunToEnd(Silently(SetupExe())), 0u);
    const fs::path uninstaller = InstallDir() / L"uninstall.exe";
    {
        // Held open, as a virus scanner would hold it; the uninstall started without _?=
        // runs from its copy in the temporary folder, which tries to delete it for half a
        // minute.
        const UniqueFile held(CreateFileW(uninstaller.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(RunToEnd(L"\"" + uninstaller.wstring() + L"\" /S"), 0u);
    }
    EXPECT_EQ(FilesBelow(InstallDir()), (std::set<std::wstring>{L"uninstall.exe", Notes}));
    EXPECT_NE(ReadNotes(InstallDir())
                  .find(uninstaller.wstring() + L" は削除できなかったため、残しました。"),
              std::wstring::npos)
        << ReadNotes(InstallDir());
    EXPECT_FALSE(KeyExists());
}
