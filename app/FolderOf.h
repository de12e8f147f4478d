#pragma once
// The folder of a full path: the last component dropped, with no trailing backslash
// except at the root of a drive ("C:\"), where it stays.
#include <string>

std::wstring FolderOf(const std::wstring& path);
