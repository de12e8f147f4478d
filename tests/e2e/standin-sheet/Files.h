#pragma once
// The stand-in's few path and text helpers, shared by its scripted and its demonstration modes.
#include <windows.h>

#include <string>

// The folder of a path ("." when it has none).
std::wstring FolderOf(const std::wstring& path);
// Text in a code page (CP_UTF8 for the record, CP_ACP for the selection file), and back.
std::string Encode(const std::wstring& text, UINT codePage);
std::wstring Decode(const std::string& bytes, UINT codePage);
