/*
 * Gives the installer tests their view of an installation: where its parts lie, what the registry
 * says and which bytes each file holds. Tests run a setup program through Silently and RunToEnd,
 * take a Snapshot before and after, and compare the two with Differences. The state they share is
 * the real one of the current user, that is the program folder, shortcuts, temporary log and
 * uninstall key. The fixture therefore clears it before and after each test.
 */
#include "tests/dist/Installation.h"

#include <cstring>

#include "runtime/HandleWin32.h"
#include "tests/e2e/driver/Program.h"

namespace fs = std::filesystem;

namespace dist {

fs::path DistFolder() {
    return e2e::BuildPath(DIST_OUT) / L"dist";
}

fs::path SetupExe() {
    return e2e::BuildPath(DIST_OUT) / (std::wstring(L"Brisanta-") + Version + L"-setup.exe");
}

fs::path OtherSetupExe() {
    return e2e::BuildPath(DIST_OUT) / L"other" / L"Brisanta-" OTHER_VERSION "-setup.exe";
}

fs::path EarlierSetupExe() {
    return e2e::BuildPath(DIST_OUT) / L"earlier" / L"Brisanta-earlier-setup.exe";
}

const std::wstring Workbook = L"System\\KOV.sys";
const std::wstring Catalogue = L"System\\CityList.csv";
const std::wstring RunWorkbook = L"System\\Chart_R3.xlsm";
const std::wstring RunLock = L"System\\Run.lock";
const std::wstring Notes = L"setup.log";
const std::wstring OwnerRecord = L"installation.ini";

std::wstring Beside(const std::wstring& stem, const std::wstring& extension,
                    const std::wstring& suffix) {
    return L"System\\" + stem + L"(配布版 " + Version + suffix + L")" + extension;
}

std::string Shipped(const std::wstring& relative) {
    return ReadBytes(DistFolder() / relative);
}

std::wstring ReadNotes(const fs::path& dir) {
    return ReadLog(dir / Notes);
}

fs::path TempLog() {
    return fs::temp_directory_path() / L"Brisanta-setup.log";
}

std::wstring ReadLog(const fs::path& file) {
    const std::string bytes = ReadBytes(file);
    // A missing mark means no text. The first two bytes are dropped without a look at their value,
    // and an odd last byte is left out: 7 bytes give 2 characters.
    if (bytes.size() < 2) return {};
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    memcpy(text.data(), bytes.data() + 2, text.size() * sizeof(wchar_t));
    return text;
}

void Write(const std::wstring& relative, const std::string& bytes) {
    fs::create_directories((InstallDir() / relative).parent_path());
    // A failed assertion here returns from Write only; the calling test runs on, marked as failed.
    ASSERT_TRUE(WriteBytes(InstallDir() / relative, bytes)) << relative;
}

Files WithoutNotes(Files files) {
    files.erase(Notes);
    return files;
}

fs::path KnownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    SHGetKnownFolderPath(id, 0, nullptr, &path);
    fs::path result = path;
    // The shell allocates the string and the caller has to free it, which is possible once result
    // holds a copy.
    CoTaskMemFree(path);
    return result;
}

fs::path InstallDir() {
    return KnownFolder(FOLDERID_LocalAppData) / L"Programs" / L"Brisanta";
}

fs::path Shortcut() {
    return KnownFolder(FOLDERID_Programs) / L"Oskavel Brisantaシステム.lnk";
}

fs::path OldShortcut() {
    return KnownFolder(FOLDERID_Programs) / L"Oskavel Brisanta システム.lnk";
}

DWORD RunToEnd(const std::wstring& commandLine) {
    const ChildProcess run(commandLine);
    // STILL_ACTIVE is 259, so a run that times out matches neither 0 nor Stopped.
    return run.WaitForAll(60000) ? run.ExitCode() : STILL_ACTIVE;
}

std::wstring Silently(const fs::path& setup) {
    // The quotes keep a path with spaces in one piece. /S comes last so that a caller can append
    // /D=, which NSIS wants at the very end.
    return L"\"" + setup.wstring() + L"\" /S";
}

std::wstring RegString(const wchar_t* name) {
    wchar_t value[1024] = L"";
    DWORD size = sizeof value;
    // A missing key, a value of another type and a text too long for the buffer all end as
    // "(absent)".
    if (RegGetValueW(HKEY_CURRENT_USER, UninstallKey, name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return L"(absent)";
    return value;
}

DWORD RegDword(const wchar_t* name) {
    DWORD value = 0xFFFFFFFF;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, UninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

bool KeyExists() {
    UniqueKey key;
    return RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKey, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

std::set<std::wstring> FilesBelow(const fs::path& root) {
    std::set<std::wstring> files;
    for (const auto& [name, bytes] : Snapshot(root))
        files.insert(name);
    return files;
}

Files Snapshot(const fs::path& root) {
    Files files;
    // The iterator would throw on a missing folder; an empty map lets a removed installation be
    // compared like any other.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).wstring()] = ReadBytes(entry.path());
    return files;
}

std::vector<std::wstring> Differences(const Files& actual, const Files& expected) {
    std::vector<std::wstring> names;
    for (const auto& [name, bytes] : actual) {
        const auto other = expected.find(name);
        if (other == expected.end())
            names.push_back(L"+" + name);
        else if (other->second != bytes)
            names.push_back(L"~" + name);
    }
    // The first loop cannot see names that only expected has. With a and b in actual, and b (other
    // bytes) and c in expected, the result is +a, ~b, -c.
    for (const auto& [name, bytes] : expected)
        if (!actual.count(name)) names.push_back(L"-" + name);
    return names;
}

void Installer::SetUp() {
    ASSERT_TRUE(SUCCEEDED(com_.Result()));
    RemoveInstallation();
}

void Installer::TearDown() {
    RemoveInstallation();
}

void Installer::RemoveInstallation() {
    // Taking the error code keeps these calls from throwing when a file is absent or held.
    std::error_code ignored;
    fs::remove_all(InstallDir(), ignored);
    fs::remove(Shortcut(), ignored);
    fs::remove(OldShortcut(), ignored);
    fs::remove(TempLog(), ignored);
    RegDeleteTreeW(HKEY_CURRENT_USER, UninstallKey);
}

void Installer::UninstallQuietly() {
    // Read before the run, since the uninstaller deletes the key that holds it.
    const std::wstring command = RegString(L"QuietUninstallString");
    ASSERT_EQ(RunToEnd(command), 0u) << command;
    EXPECT_TRUE(WaitUntil([] { return !fs::exists(InstallDir() / L"uninstall.exe"); }, 30000));
    EXPECT_TRUE(WaitUntil([] { return !KeyExists(); }, 5000));
}

} // namespace dist
