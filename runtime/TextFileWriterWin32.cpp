/*
 * Creates a file and writes each line to it with one WriteFile call, keeping no buffer of its own;
 * Close comes last, as it gives the handle up.
 */
#include "runtime/TextFileWriterWin32.h"

#include "runtime/AnsiCodec.h"
#include "runtime/CheckedInt.h"
#include "runtime/Exception.h"
#include "runtime/LastErrorWin32.h"
#include "runtime/TextFileReader.h"

TTextFileWriter::TTextFileWriter(const std::wstring& path) {
    if (path.size() > MaxTextFileName) throw EInOutError(PathNotFoundCode);
    file_.reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) RaiseLastInOutError();
}

void TTextFileWriter::WriteLine(std::wstring_view line) {
    const std::string bytes = WideToAnsi(line) + "\r\n";
    const DWORD length = static_cast<DWORD>(CheckedCount(bytes.size()));
    DWORD written = 0;
    if (!WriteFile(file_.get(), bytes.data(), length, &written, nullptr)) RaiseLastInOutError();
    // WriteFile can succeed with fewer bytes than asked for; that is raised as code 101.
    if (written != length) throw EInOutError(DiskFullCode);
}

void TTextFileWriter::Close() {
    // The handle is released first, so the destructor does not close it again when a failed
    // CloseHandle raises here.
    if (!CloseHandle(file_.release())) RaiseLastInOutError();
}
