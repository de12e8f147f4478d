#pragma once
// Whole files read and written by the tests and the stand-in applications.
#include <optional>
#include <string>
#include <string_view>

// The bytes of a file that others may be writing, or nothing when it cannot be opened.
std::optional<std::string> ReadIfPresent(const std::wstring& path);
// The same, with an absent file read as empty.
std::string ReadBytes(const std::wstring& path);
// A UTF-8 file as text; empty when absent.
std::wstring ReadUtf8(const std::wstring& path);
// UTF-8 bytes as text.
std::wstring FromUtf8(std::string_view bytes);
[[nodiscard]] bool WriteBytes(const std::wstring& path, const std::string& bytes);
bool PathExists(const std::wstring& path);
