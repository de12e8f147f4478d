#pragma once
// The existence tests the hand-off relies on.
#include <string>

// A file, not a folder, of this name is present.
bool FileExists(const std::wstring& path);
// A folder of this name is present.
bool DirectoryExists(const std::wstring& path);
