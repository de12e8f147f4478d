/*
 * Writes the selection file into a temporary System folder and compares its bytes on disk,
 * Shift-JIS with CRLF line ends. The program's paths and city table are globals, so the fixture
 * resets them before each test; its scoped host answers the region name from regionField_. A test
 * changes these inputs, calls WriteSelectionFile and reads the result back. The remaining tests
 * cover failures, the length limit of file names, sharing while the file is open, and deletion.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "catalogue/CityCalc.h"
#include "catalogue/MainVars.h"
#include "handoff/Host.h"
#include "handoff/SelectionFile.h"
#include "runtime/Exception.h"
#include "runtime/HandleWin32.h"
#include "runtime/TextFileWriterWin32.h"
#include "tests/support/Raised.h"
#include "tests/support/TempFolder.h"

namespace {
// Shift-JIS bytes of the names used below.
const std::string Hokubu = "\x96\x6B\x95\x94";             // 北部
const std::string Sapporo = "\x8E\x44\x96\x79\x8E\x73";    // 札幌市
const std::string Hakodate = "\x94\x9F\x8A\xD9\x8E\x73";   // 函館市
const std::string Higashimachi = "\x93\x8C\x92\xAC";       // 東町
const std::string Minyuryoku = "\x96\xA2\x93\xFC\x97\xCD"; // 未入力
const std::string IdeographicSpace = "\x81\x40";

class SelectionFileTest : public testing::Test {
protected:
    void SetUp() override {
        // AppDir and WorkDir are mere text for the header here; of these folders System alone is
        // made on disk.
        Main::AppDir = L"C:\\Tool";
        Main::SystemDir = folder_.MakeDir(L"System");
        Main::WorkDir = L"D:\\Out";
        // A path that no test writes to, so that a check of SelectionPath can tell that the write
        // has set it.
        Main::SelectionPath = L"D:\\Out\\Dummy.dat";
        Main::CityCount = 0;
        // Cities are numbered from 1. The slots beyond the count are cleared too, because a tick
        // left there by an earlier test would outlive it.
        for (int32_t i = 1; i <= MaxCities; ++i) {
            CityCalc::Cities[i] = {};
            CityCalc::CityNames[i].clear();
        }
    }

    // Appends at slot CityCount + 1, so the first city after SetUp is number 1 and later ones
    // follow in catalogue order.
    void AddCity(const TCityRec& city, const std::wstring& name) {
        ++Main::CityCount;
        CityCalc::Cities[Main::CityCount] = city;
        CityCalc::CityNames[Main::CityCount] = name;
    }

    std::wstring FilePath() const { return Main::SystemDir + L"\\SelectedCity.dat"; }
    std::string Written() const { return ReadBytes(FilePath()); }

    int32_t WriteFailsWith() {
        // Gives 0 when no EInOutError was raised, so that a write that succeeds fails the
        // comparison with an expected code.
        const auto e = Raised<EInOutError>([] { Main::WriteSelectionFile(); });
        return e ? e->ErrorCode() : 0;
    }

    TempFolder folder_;
    std::wstring regionField_ = L"北部";
    // Declared after regionField_ and so destroyed before it: the previous host is back before the
    // string that the lambda reads through this is gone.
    Main::TScopedHost host_{[this] {
        Main::THost host;
        host.RegionName = [this] { return regionField_; };
        return host;
    }()};
};

TEST_F(SelectionFileTest, HeaderThenTickedRowsInCatalogueOrder) {
    // After the first number come the city's code, the four values of its row and the tick. In the
    // file 12345 becomes 012345, and 1234567 keeps its last six digits, 234567.
    AddCity({1, 12345, 10, 0, -3, 7, 0}, L"札幌市");
    AddCity({1, 1234, 1, 2, 3, 4, 0}, L"函館市");
    AddCity({2, 123456, 5, 6, 7, 8, 0}, L"中央町");
    AddCity({2, 1234567, -1, 2, 3, 4, 0}, L"東町");
    // Ticked last to first; a flag other than 1 and a tick beyond the count are skipped.
    CityCalc::Cities[4].Selected = 1;
    CityCalc::Cities[3].Selected = 2;
    CityCalc::Cities[1].Selected = 1;
    CityCalc::Cities[5].Selected = 1;

    Main::WriteSelectionFile();

    EXPECT_EQ(Written(), Hokubu + "[C:\\Tool][D:\\Out]\r\n" + "012345 " + Sapporo +
                             " 10 0 -3 7\r\n" + "234567 " + Higashimachi + " -1 2 3 4\r\n");
    EXPECT_EQ(Main::SelectionPath, FilePath());
}

TEST_F(SelectionFileTest, HeaderBytesInTheCodePage) {
    struct Case {
        std::wstring field;
        std::wstring workDir;
        std::string expected;
    };
    const Case cases[] = {
        {L"", L"D:\\Out", Minyuryoku + "[C:\\Tool][D:\\Out]\r\n"},
        // U+3000 stays; é has a best fit, the Thai letter only the default character.
        {L"\u3000北部é\u0E01\u3000", L"D:\\",
         IdeographicSpace + Hokubu + "e?" + IdeographicSpace + "[C:\\Tool][D:\\]\r\n"},
    };
    for (const Case& c : cases) {
        regionField_ = c.field;
        Main::WorkDir = c.workDir;
        Main::WriteSelectionFile();
        EXPECT_EQ(Written(), c.expected);
    }
}

TEST_F(SelectionFileTest, SecondWriteReplacesTheFirstCompletely) {
    AddCity({1, 12345, 10, 0, -3, 7, 1}, L"札幌市");
    AddCity({1, 1234, 1, 2, 3, 4, 1}, L"函館市");
    Main::WriteSelectionFile();
    ASSERT_EQ(Written(), Hokubu + "[C:\\Tool][D:\\Out]\r\n012345 " + Sapporo +
                             " 10 0 -3 7\r\n01234 " + Hakodate + " 1 2 3 4\r\n");

    CityCalc::Cities[1].Selected = 0;
    CityCalc::Cities[2].Selected = 0;
    // Blanks trim to nothing, but the field was not empty, so the header starts at the bracket
    // instead of with 未入力. With the ticks gone as well the new file is shorter than the first, and
    // any rest of the old one would show.
    regionField_ = L"  ";
    Main::WriteSelectionFile();
    EXPECT_EQ(Written(), "[C:\\Tool][D:\\Out]\r\n");
}

TEST_F(SelectionFileTest, OldFileThatCannotBeDeletedIsStillReplacedCompletely) {
    // 100 bytes against the 23 of the new header line: if the old file were overwritten without
    // being cut, 77 of them would remain.
    folder_.Write(L"System\\SelectedCity.dat", std::string(100, 'x'));
    // A reader that lets others write but not delete.
    UniqueFile reader(CreateFileW(FilePath().c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
    ASSERT_TRUE(reader);
    Main::WriteSelectionFile();
    reader.reset();
    EXPECT_EQ(Written(), Hokubu + "[C:\\Tool][D:\\Out]\r\n");
}

TEST_F(SelectionFileTest, FailuresCarryThePlatformCode) {
    // Wine lets root write a read-only file, so access is denied by a folder that holds
    // the file's name: it is not deleted and cannot be created.
    folder_.MakeDir(L"System\\SelectedCity.dat");
    EXPECT_EQ(WriteFailsWith(), ERROR_ACCESS_DENIED);

    // A missing System folder is reported and not created.
    Main::SystemDir = folder_.Path() + L"\\Missing";
    EXPECT_EQ(WriteFailsWith(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(Main::SystemDir.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SelectionFileTest, NamesOfMoreThan259CharactersFailBeforeTheSystemIsAsked) {
    // Two folders whose selection file names have 259 and 260 characters. Wine has no
    // length limit of its own, so the longer one would be created without the check.
    const size_t tail = std::wstring(L"\\SelectedCity.dat").size();
    std::wstring base = folder_.Path();
    // The file name with its backslash takes 17 characters, so the folder path must have 242. The
    // loop adds names of 100 while there is room, and the last name fills the rest: a temp path of
    // 60 grows to 161, then a backslash and 80 letters make 242.
    while (base.size() + 1 + 100 < 259 - tail)
        base += L"\\" + std::wstring(100, L'a');
    const std::wstring fits = folder_.MakeDir(base.substr(folder_.Path().size() + 1) + L"\\" +
                                              std::wstring(259 - tail - base.size() - 1, L'b'));
    // One letter more gives a path of 260. The folder itself is made, so the error below can come
    // from the length alone.
    const std::wstring tooLong = fits + L"c";
    folder_.MakeDir(tooLong.substr(folder_.Path().size() + 1));
    ASSERT_EQ(fits.size() + tail, 259u);

    Main::SystemDir = fits;
    Main::WriteSelectionFile();
    EXPECT_EQ(Written(), Hokubu + "[C:\\Tool][D:\\Out]\r\n");

    Main::SystemDir = tooLong;
    EXPECT_EQ(WriteFailsWith(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(FilePath().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SelectionFileTest, WhileOpenOthersMayReadButNotWrite) {
    TTextFileWriter file(FilePath());
    file.WriteLine(L"北部");
    // The reader has to share writing, because the file is already open for writing; without that
    // flag its own open would be refused.
    UniqueFile reader(CreateFileW(FilePath().c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
    EXPECT_TRUE(reader);
    reader.reset();
    UniqueFile writer(CreateFileW(FilePath().c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
    EXPECT_FALSE(writer);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    file.Close();
    EXPECT_EQ(Written(), Hokubu + "\r\n");
}

TEST_F(SelectionFileTest, DeleteRemovesOnlyAFile) {
    folder_.Write(L"System\\SelectedCity.dat", "old");
    Main::DeleteSelectionFile();
    EXPECT_EQ(GetFileAttributesW(FilePath().c_str()), INVALID_FILE_ATTRIBUTES);
    Main::DeleteSelectionFile(); // absent: nothing to do, nothing reported

    folder_.MakeDir(L"System\\SelectedCity.dat");
    Main::DeleteSelectionFile();
    EXPECT_NE(GetFileAttributesW(FilePath().c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}
} // namespace
