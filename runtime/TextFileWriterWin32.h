#pragma once
// A text file written line by line in the ANSI code page, every line ended by CR LF.
// The file is created replacing any file of that name and may be read, not written, by
// others while it is open. Every failing step raises EInOutError with the system's
// error code; a name of 260 characters or more fails with code 3 before the system is
// asked.
#include <string>
#include <string_view>

#include "runtime/HandleWin32.h"

class TTextFileWriter {
public:
    explicit TTextFileWriter(const std::wstring& path);
    TTextFileWriter(const TTextFileWriter&) = delete;
    TTextFileWriter& operator=(const TTextFileWriter&) = delete;
    // A file left open by an error is closed without a check.
    ~TTextFileWriter() = default;

    // The line is converted as a whole, so a character outside the code page becomes
    // its best-fit equivalent or the code page's default character.
    void WriteLine(std::wstring_view line);
    void Close();

private:
    UniqueFile file_;
};
