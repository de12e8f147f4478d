#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
#include <string>

#include "tests/support/Files.h"

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    // Writes bytes to a file below the folder, creating the folders on the way.
    std::wstring Write(const std::wstring& relative, const std::string& bytes) const;
    std::wstring MakeDir(const std::wstring& relative) const;

private:
    std::wstring path_;
};
