#include "tests/e2e/standin-sheet/Demonstration.h"

#include <windows.h>

#include <sstream>
#include <vector>

#include "runtime/AnsiCodec.h"
#include "runtime/HandleWin32.h"
#include "runtime/PathParts.h"
#include "tests/support/Files.h"

namespace {
// The result file the demonstration leaves in the working folder.
constexpr wchar_t ResultName[] = L"分析結果(デモ).txt";
// More municipalities than this are summed up in the window.
constexpr size_t ListedInWindow = 15;

struct Selection {
    std::wstring region, appDir, workDir;
    std::vector<std::wstring> municipalities; // "code name values" as written
};

// The header is region "[" program folder "][" working folder "]"; the program folder is
// known (the workbook lies in its System folder), so brackets in the other two are no matter.
Selection ReadSelection(const std::wstring& workbook) {
    Selection s;
    s.appDir = FolderOf(FolderOf(workbook));
    std::wistringstream lines(AnsiToWide(ReadBytes(FolderOf(workbook) + L"\\SelectedCity.dat")));
    std::wstring line;
    if (!std::getline(lines, line)) return s;
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    const std::wstring middle = L"[" + s.appDir + L"][";
    const size_t at = line.find(middle);
    if (at != std::wstring::npos && line.size() > at + middle.size() && line.back() == L']') {
        s.region = line.substr(0, at);
        s.workDir = line.substr(at + middle.size(), line.size() - at - middle.size() - 1);
    }
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (!line.empty()) s.municipalities.push_back(line);
    }
    return s;
}

std::wstring Summary(const Selection& s, size_t listed) {
    std::wstring text = L"地域名称: " + s.region + L"\r\nプログラムのフォルダー: " + s.appDir +
                        L"\r\n作業フォルダー: " + s.workDir + L"\r\n市町村 (" +
                        std::to_wstring(s.municipalities.size()) + L" 件):\r\n";
    for (size_t i = 0; i < s.municipalities.size() && i < listed; ++i)
        text += L"  " + s.municipalities[i] + L"\r\n";
    if (s.municipalities.size() > listed)
        text += L"  ほか " + std::to_wstring(s.municipalities.size() - listed) + L" 件\r\n";
    return text;
}

bool WriteResult(const Selection& s) {
    if (s.workDir.empty()) return false;
    std::wstring folder = s.workDir;
    if (folder.back() != L'\\') folder += L'\\';
    const std::string bytes =
        WideToAnsi(L"Brisanta デモ用の分析結果\r\n(表計算ソフトの代わりのデモが書いた"
                   L"ファイルです。実際の分析は行っていません。)\r\n\r\n" +
                   Summary(s, s.municipalities.size()));
    return WriteBytes(folder + ResultName, bytes);
}
} // namespace

int RunDemonstration(const std::wstring& workbook) {
    // Held as a spreadsheet application holds an open document: others may only read.
    const UniqueFile held(CreateFileW(workbook.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    const Selection selection = ReadSelection(workbook);
    const bool written = WriteResult(selection);
    std::wstring text = L"これは表計算ソフトの代わりのデモです。分析は行いません。\r\n"
                        L"プログラムから次の選択を受け取りました。\r\n\r\n" +
                        Summary(selection, ListedInWindow) + L"\r\n";
    text += written ? L"作業フォルダーに「" + std::wstring(ResultName) + L"」を書きました。"
                    : std::wstring(L"作業フォルダーに結果を書けませんでした。");
    text += L"\r\n\r\nOK を押すとブックを閉じて終了します。";
    MessageBoxW(nullptr, text.c_str(), L"表計算ソフト (デモ)", MB_OK | MB_ICONINFORMATION);
    return 0;
}
