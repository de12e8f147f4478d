// A program folder that another account installed: its record in the folder names that
// account, whose own record of the files lies in its HKCU, out of this account's sight. The
// setup program leaves such a folder as it is, and the uninstaller removes none of that
// account's files. Wine has one account, so the record is rewritten to name another.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/dist/Installation.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/RunSteps.h"

namespace fs = std::filesystem;
using namespace dist;
using namespace e2e;

namespace {
constexpr wchar_t OtherSid[] = L"S-1-5-21-1004336348-1177238915-682003330-1001";
constexpr wchar_t OtherUser[] = L"庁内\\財政課 端末2";

// The record's value of KEY= replaced by VALUE, written back as UTF-16 with its mark.
void Rewrite(const std::wstring& key, const std::wstring& value) {
    std::wstring text = ReadLog(InstallDir() / OwnerRecord);
    const size_t start = text.find(L"\r\n" + key + L"=");
    ASSERT_NE(start, std::wstring::npos) << text;
    const size_t from = start + 3 + key.size();
    text.replace(from, text.find(L"\r\n", from) - from, value);
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    Write(OwnerRecord, bytes);
}

void ClaimForAnotherAccount() {
    Rewrite(L"SID", OtherSid);
    Rewrite(L"User", OtherUser);
}

class InstallerShared : public Installer {
protected:
    static void Install(const fs::path& setup = SetupExe()) {
        ASSERT_EQ(RunToEnd(Silently(setup)), 0u) << setup;
    }
};
} // namespace

TEST_F(InstallerShared, TheRecordNamesTheInstallingAccountAndEveryFileOfTheInstallation) {
    Install();
    Write(Workbook, StoredWorkbook());
    // The reinstall puts the shipped workbook beside the changed one: both are listed.
    Install();
    const std::wstring record = ReadLog(InstallDir() / OwnerRecord);
    wchar_t user[256] = L"";
    DWORD size = ARRAYSIZE(user);
    ASSERT_TRUE(GetUserNameW(user, &size));
    EXPECT_NE(record.find(L"\r\nSID=S-1-5-"), std::wstring::npos) << record;
    EXPECT_NE(record.find(std::wstring(L"\\") + user + L"\r\n"), std::wstring::npos) << record;
    for (const auto& name : FilesBelow(InstallDir()))
        EXPECT_NE(record.find(L"\r\n" + name + L"=1\r\n"), std::wstring::npos) << name;
}

TEST_F(InstallerShared, ASetupStopsInAFolderItCannotTellIsThisAccounts) {
    const struct {
        const char* what;
        std::function<void()> change;
        const wchar_t* reason;
    } cases[] = {
        {"another account installed it", ClaimForAnotherAccount, OtherSid},
        {"the record names no account", [] { Rewrite(L"SID", L""); }, L"読み取れませんでした"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveInstallation();
        Install();
        Write(Workbook, StoredWorkbook());
        // A log of that account's stays as it is too.
        Write(Notes, "\xFF\xFE");
        c.change();
        const Files before = Snapshot(InstallDir());

        EXPECT_EQ(RunToEnd(Silently(OtherSetupExe())), Stopped);
        EXPECT_EQ(Differences(Snapshot(InstallDir()), before), Nothing);
        EXPECT_EQ(RegString(L"DisplayVersion"), Version);
        const std::wstring log = ReadLog(TempLog());
        EXPECT_NE(log.find(c.reason), std::wstring::npos) << log;
        EXPECT_NE(log.find(L"何も変更せずに終了しました"), std::wstring::npos) << log;
    }
}

TEST_F(InstallerShared, AnUninstallRemovesNothingAnotherAccountsRecordLists) {
    Install();
    Write(L"System\\SelectedCity.dat", "x\r\n");
    ClaimForAnotherAccount();
    const Files before = Snapshot(InstallDir());

    // This account's entry and shortcut go; that account's files all stay, and the log says
    // so, naming each.
    const std::wstring command = RegString(L"QuietUninstallString");
    ASSERT_EQ(RunToEnd(command), 0u) << command;
    EXPECT_FALSE(KeyExists());
    EXPECT_FALSE(fs::exists(Shortcut()));
    EXPECT_EQ(Differences(Snapshot(InstallDir()), before), Nothing);
    const std::wstring log = ReadLog(TempLog());
    EXPECT_NE(log.find(OtherUser), std::wstring::npos) << log;
    for (const auto& [name, bytes] : before)
        EXPECT_NE(log.find(L"\r\n" + name + L"\r\n"), std::wstring::npos) << name << L"\n" << log;
}
