#pragma once
// The DLLs a PE file imports, read from the file itself: the import directory, and the
// delay-load descriptors, which GNU ld leaves out of the delay-import directory.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct Import {
    std::string dll;                // lower case, without ".dll"
    std::vector<std::string> names; // functions imported by name
    std::vector<WORD> ordinals;     // functions imported by ordinal
    bool delayed = false;           // loaded on first use
};

std::vector<Import> ImportsOf(const std::filesystem::path& file);

// The bytes of a PE file with its sections, for reading and patching it by RVA.
class PeFile {
public:
    explicit PeFile(std::string bytes);
    const std::string& Bytes() const { return bytes_; }
    IMAGE_NT_HEADERS64& Headers();
    // The file offset of an RVA; npos when no section holds it.
    size_t Offset(DWORD rva, size_t length = 1) const;
    template <class T> T* At(DWORD rva) {
        const size_t offset = Offset(rva, sizeof(T));
        return offset == std::string::npos ? nullptr : reinterpret_cast<T*>(&bytes_[offset]);
    }
    // A NUL-terminated string at an RVA; empty when it runs off its section.
    std::string String(DWORD rva) const;
    const IMAGE_SECTION_HEADER* Section(const char* name) const;

private:
    std::string bytes_;
    std::vector<IMAGE_SECTION_HEADER> sections_;
};

} // namespace e2e
