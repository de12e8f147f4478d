#pragma once
// A whole file's bytes, for the text reader. The file is opened for reading, shared with
// other readers only; a failure raises EInOutError with the system's error code.
#include <string>

std::string ReadFileBytes(const std::wstring& path);
