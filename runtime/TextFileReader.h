#pragma once
// A text file read line by line in the ANSI code page. The file is opened for reading,
// shared with other readers only, and read whole; every failing step raises EInOutError
// with the system's error code. A name of 260 characters or more fails with code 3
// before the system is asked.
#include <string>

#include "runtime/LineSplitter.h"

class TTextFileReader {
public:
    explicit TTextFileReader(const std::wstring& path);
    TTextFileReader(const TTextFileReader&) = delete;
    TTextFileReader& operator=(const TTextFileReader&) = delete;

    bool Eof() const { return lines_.AtEnd(); }
    // The next line, valid until the next call.
    const std::wstring& ReadLine();

private:
    std::string bytes_;
    TLineSplitter lines_;
    std::string line_;
    std::wstring text_;
};

// The longest full file name the text files accept.
constexpr size_t MaxTextFileName = 259;
