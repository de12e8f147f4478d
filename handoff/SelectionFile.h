#pragma once
// The selection file SystemDir\SelectedCity.dat: the region name, the program's and the
// working folder, and one line per ticked municipality, for the analysis workbook.
#include <string>

namespace Main {
// Replaces any earlier selection file with a complete new one, with the host's region name,
// and leaves SelectionPath holding its path. A failing step raises EInOutError with the system's
// error code.
void WriteSelectionFile();

// Removes the selection file of SystemDir if one is present; a failed deletion is not
// reported.
void DeleteSelectionFile();
// The same for the selection file in another folder.
void DeleteSelectionFileIn(const std::wstring& folder);
} // namespace Main
