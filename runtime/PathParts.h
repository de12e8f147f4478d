#pragma once
// The parts of a Windows path: its components are separated by backslashes, and a drive's
// colon ends the first one. Pure text rules.
#include <string>

// The folder of a full path: the last component dropped, with no trailing backslash
// except at the root of a drive ("C:\"), where it stays.
std::wstring FolderOf(const std::wstring& path);

// The last component of a path.
std::wstring FileNameOf(const std::wstring& path);
