#pragma once
// The installation that the setup programs make in the end-to-end prefix, as the installer
// tests look at it: the user's programs folder, the shortcut, the uninstall entry, the
// files below the folder; and the fixture that starts and ends each test without one.
#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/ComScopeWin32.h"

namespace dist {

constexpr wchar_t UninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brisanta";
constexpr wchar_t Version[] = L"" DIST_VERSION;

// The shipped folder and the setup program that scripts/dist made; a later release's
// (another workbook) and an earlier release's, made from the history (no record written).
std::filesystem::path DistFolder();
std::filesystem::path SetupExe();
std::filesystem::path OtherSetupExe();
std::filesystem::path EarlierSetupExe();
std::filesystem::path KnownFolder(REFKNOWNFOLDERID id);
std::filesystem::path InstallDir();
std::filesystem::path Shortcut();
// The shortcut's name in earlier releases.
std::filesystem::path OldShortcut();

// Runs the command until it and whatever it started have ended: the uninstaller goes on
// from a copy of itself. STILL_ACTIVE when that takes over a minute.
DWORD RunToEnd(const std::wstring& commandLine);
// "setup.exe" /S
std::wstring Silently(const std::filesystem::path& setup);

std::wstring RegString(const wchar_t* name);
DWORD RegDword(const wchar_t* name);
bool KeyExists();

// Files below a folder, as relative paths; none when it is gone.
std::set<std::wstring> FilesBelow(const std::filesystem::path& root);
// The same with each file's bytes.
using Files = std::map<std::wstring, std::string>;
Files Snapshot(const std::filesystem::path& root);
// The names where two snapshots differ: "+name" only in the actual one, "-name" only in the
// expected one, "~name" with other bytes.
std::vector<std::wstring> Differences(const Files& actual, const Files& expected);
// What Differences gives for equal snapshots.
inline const std::vector<std::wstring> Nothing;
// The exit code of a run that stopped before changing anything.
constexpr DWORD Stopped = 2;

// The user's data files and what the installer writes beside them, in the program folder;
// the folder's record of the account that installed it.
extern const std::wstring Workbook, Catalogue, RunWorkbook, RunLock, Notes, OwnerRecord;
std::wstring Beside(const std::wstring& stem, const std::wstring& extension,
                    const std::wstring& suffix = L"");
// A shipped file's bytes.
std::string Shipped(const std::wstring& relative);
// setup.log in the program folder: UTF-16 with its byte-order mark.
std::wstring ReadNotes(const std::filesystem::path& dir);
std::wstring ReadLog(const std::filesystem::path& file);
// Brisanta-setup.log in the temporary folder, where a run writes its log when the program
// folder is not for it.
std::filesystem::path TempLog();
void Write(const std::wstring& relative, const std::string& bytes);
// A snapshot without the log, which a stopped run writes its reason into.
Files WithoutNotes(Files files);

class Installer : public testing::Test {
protected:
    // A run that failed half-way must not leave the next one an installed copy.
    void SetUp() override;
    void TearDown() override;
    static void RemoveInstallation();
    // Runs the registered quiet uninstall command and waits until it has removed its own
    // file and the entry.
    static void UninstallQuietly();

private:
    // The shortcut is read through COM.
    const TComScope com_;
};

} // namespace dist
