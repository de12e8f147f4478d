#pragma once
// The steps of an analysis run worked from outside, the stand-in spreadsheet
// application's control folder, and a program folder staged for a run.
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/driver/Program.h"
#include "tests/support/StandinControl.h"

namespace e2e {

constexpr wchar_t FolderPrompt[] = L"作業フォルダーを選択して下さい";
constexpr wchar_t SaveTitle[] = L"作業フォルダーの選択";
constexpr wchar_t Completion[] = L"資料の作成が終了しました。";
constexpr char StoredFirstByte = 0x4B;

// Text in code page 932, as the program writes it.
std::string Sjis(const std::wstring& text);
// A catalogue of three municipalities in two prefectures, with codes that begin with 0.
std::string SmallCatalogue();
// A stored workbook: our first byte, then bytes that differ at every offset.
std::string StoredWorkbook();

// The stand-in's control folder beside the program folder.
class Sheet : public StandinControl {
public:
    explicit Sheet(const StagedFolder& folder)
        : StandinControl((folder.Root().parent_path() / L"control").wstring()) {}
};

// True once the stand-in that the program launched (known by the pid it recorded) has
// ended.
[[nodiscard]] bool LauncherEnds(const Sheet& sheet, DWORD milliseconds = 10000);

// A program folder with the small catalogue (or the shipped one) and the stored workbook,
// the program started in it, and the stand-in's control folder.
struct RunFixture {
    enum class Catalogue { Small, Shipped };
    explicit RunFixture(Catalogue catalogue = Catalogue::Small) : sheet(folder) {
        if (catalogue == Catalogue::Small) folder.Write(L"System\\CityList.csv", SmallCatalogue());
        folder.Write(L"System\\KOV.sys", StoredWorkbook());
        std::filesystem::create_directories(work);
    }
    void Start() { program = std::make_unique<RunningProgram>(folder, folder.Elsewhere()); }

    StagedFolder folder;
    Sheet sheet;
    std::filesystem::path work = folder.Elsewhere() / L"成果";
    std::unique_ptr<RunningProgram> program;
};

// The main window's idle and busy states.
bool Idle(const RunningProgram& program);
bool Busy(const RunningProgram& program);
bool TopMost(HWND window);
// The application window, which carries the program's title.
HWND ApplicationWindow(const RunningProgram& program);

// Opens the dialog with the run button, ticks 札幌市, names the region and confirms with
// 計算; false when a step did not take effect (it is named on stderr).
[[nodiscard]] bool ChooseSapporo(RunningProgram& program, const std::wstring& region = L"札幌圏");
// Answers the folder prompt and gives the save dialog (null when either did not show).
HWND SaveDialog(const RunningProgram& program);
// Waits for the message that the run is complete and answers it; false when it did not show.
[[nodiscard]] bool AcknowledgeCompletion(const RunningProgram& program);

} // namespace e2e
