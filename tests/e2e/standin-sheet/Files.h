#pragma once
// The stand-in's few file helpers, shared by its scripted and its demonstration modes.
#include <string>

// The folder of a path ("." when it has none).
std::wstring FolderOf(const std::wstring& path);
// Reads a whole file that others may be writing; false when it cannot be opened.
bool ReadAll(const std::wstring& path, std::string& bytes);
