/*
 * Builds the selection file from the host's region name and the city catalogue. WriteSelectionFile
 * removes the old file, sets SelectionPath, then writes the header and the rows in catalogue
 * order.
 */
#include "handoff/SelectionFile.h"

#include <windows.h>

#include "catalogue/CityCalc.h"
#include "catalogue/MainVars.h"
#include "handoff/FileSystem.h"
#include "handoff/Host.h"
#include "handoff/SelectionLines.h"
#include "runtime/TextFileWriterWin32.h"

namespace Main {
namespace {
std::wstring SelectionFileIn(const std::wstring& folder) {
    return folder + L"\\SelectedCity.dat";
}
} // namespace

void DeleteSelectionFileIn(const std::wstring& folder) {
    const std::wstring path = SelectionFileIn(folder);
    if (FileExists(path)) DeleteFileW(path.c_str());
}

void DeleteSelectionFile() {
    DeleteSelectionFileIn(SystemDir);
}

void WriteSelectionFile() {
    DeleteSelectionFile();
    SelectionPath = SelectionFileIn(SystemDir);
    TTextFileWriter file(SelectionPath);
    file.WriteLine(SelectionHeaderLine(Host().RegionName(), AppDir, WorkDir));
    // Entries are read from index 1 through CityCount, and one index pairs a city's record with
    // its name.
    for (int32_t i = 1; i <= CityCount; ++i) {
        if (CityCalc::Cities[i].Selected == 1)
            file.WriteLine(SelectionRowLine(CityCalc::Cities[i], CityCalc::CityNames[i]));
    }
    file.Close();
}
} // namespace Main
