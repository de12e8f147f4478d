#pragma once
// Who uses a file, asked of Windows without opening it in a way that could conflict with
// its holder: a spreadsheet application that opens or saves the workbook at the moment of
// a look must never meet a sharing violation because of the look.
#include <functional>
#include <optional>
#include <string>

namespace Main {
// Whether a process other than this one has the file open; no answer where Windows gives
// none (an older system, or one that does not implement the question).
std::optional<bool> UsedByOthers(const std::wstring& path);

// The question itself, as NtQueryInformationFile answers it for the processes that use an
// open file: its status, with the buffer filled as that call fills it. The program's asks
// Windows; a test gives the answers.
using TProcessIdsQuery = std::function<long(void* file, void* buffer, unsigned long bytes)>;
std::optional<bool> UsedByOthersWith(const std::wstring& path, const TProcessIdsQuery& query);

// The look that HeldOpen asks first; the program's is UsedByOthers.
using TUsersLook = std::function<std::optional<bool>(const std::wstring& path)>;
} // namespace Main
