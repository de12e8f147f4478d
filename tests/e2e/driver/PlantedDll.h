#pragma once
// DLLs planted beside a program: which names to plant, a marker DLL of each name staged
// alone in the program's folder, and the loader told to take it from there first.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/driver/PeImports.h"

namespace e2e {

// A program's own imports outside the KnownDLLs, each with what the program takes from
// it, then the DLLs that system DLLs load on its behalf at start (nothing is imported
// from those).
std::vector<Import> PlantTable(const std::filesystem::path& exe);
bool KnownDll(const std::string& dll);

// A marker DLL named for the import and exporting what the program takes from it, in
// `folder`, and Wine told to take that name from the program's folder first when it loads
// for `program` (a file name). It leaves "<name>.dll.ran" beside itself when it runs.
class PlantedDll {
public:
    PlantedDll(const std::filesystem::path& folder, const Import& import,
               const std::wstring& program);
    ~PlantedDll();
    PlantedDll(const PlantedDll&) = delete;
    PlantedDll& operator=(const PlantedDll&) = delete;

    bool Ran() const { return std::filesystem::exists(marker_); }
    // Whether a program that loads the DLL by name from this folder runs the marker: it
    // shows that the loader would take this copy. The marker is cleared afterwards.
    bool TakenByName() const;

private:
    void NativeFirst(const std::wstring& program, bool on) const;

    std::filesystem::path dll_;
    std::filesystem::path marker_;
    std::wstring name_;
    std::wstring program_;
};

// The files of the modules a process has loaded.
std::vector<std::filesystem::path> LoadedModules(HANDLE process);
// What the screen shows in a rectangle (screen coordinates), row by row.
std::vector<COLORREF> ScreenPixels(const RECT& r);
// The number of different colours a window shows on the screen.
size_t ColoursShown(HWND window);

} // namespace e2e
