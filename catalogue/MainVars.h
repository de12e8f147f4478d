#pragma once
// The variables of unit Main that the catalogue and the hand-off read and write.
// They are declared here, below the application layer, so that those layers can use
// them without depending on the main window.
#include <cstdint>
#include <string>

namespace Main {
extern std::wstring AppDir;        // folder of the running executable
extern std::wstring SystemDir;     // AppDir + "\System", set at the start of every run
extern std::wstring WorkDir;       // folder of the path chosen as working folder
extern std::wstring SelectionPath; // chosen path, then the selection file's path
extern int32_t CityCount;          // rows stored by the last load that ran to its end
} // namespace Main
