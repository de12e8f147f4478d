#include <windows.h>

#include "runtime/AnsiCodec.h"
#include "runtime/CheckedInt.h"
#include "runtime/Exception.h"
#include "runtime/TextFileReader.h"
#include "runtime/TextFileWriter.h"

namespace {
// The input/output code of a write that the medium could not take whole.
constexpr int32_t DiskFull = 101;

[[noreturn]] void RaiseLastError() {
    throw EInOutError(static_cast<int32_t>(GetLastError()));
}
} // namespace

TextFileWriter::TextFileWriter(const std::wstring& path) {
    if (path.size() > MaxTextFileName) throw EInOutError(ERROR_PATH_NOT_FOUND);
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) RaiseLastError();
    handle_ = h;
}

TextFileWriter::~TextFileWriter() {
    if (handle_) CloseHandle(handle_);
}

void TextFileWriter::WriteLine(std::wstring_view line) {
    const std::string bytes = WideToAnsi(line) + "\r\n";
    const DWORD length = static_cast<DWORD>(CheckedCount(bytes.size()));
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data(), length, &written, nullptr)) RaiseLastError();
    if (written != length) throw EInOutError(DiskFull);
}

void TextFileWriter::Close() {
    const HANDLE h = handle_;
    handle_ = nullptr;
    if (!CloseHandle(h)) RaiseLastError();
}
