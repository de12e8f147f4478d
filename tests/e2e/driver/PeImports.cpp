/*
 * Reads a 64-bit PE image held in memory as it lies on disk, translating RVAs to file offsets
 * through the section table. ImportsOf follows the import directory first, then scans the sections
 * for delay-load descriptors and accepts a candidate only if its fields, DLL name and name table
 * all hold together. Both paths collect functions through ReadNameTable.
 */
#include "tests/e2e/driver/PeImports.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tests/e2e/driver/Program.h"

namespace e2e {

PeFile::PeFile(std::string bytes) : bytes_(std::move(bytes)) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes_.data());
    // The order of these tests matters: each size check comes before the read that depends on it,
    // and Headers() is used only once the NT headers are known to fit.
    if (bytes_.size() < sizeof *dos || dos->e_magic != IMAGE_DOS_SIGNATURE ||
        bytes_.size() < dos->e_lfanew + sizeof(IMAGE_NT_HEADERS64) ||
        Headers().Signature != IMAGE_NT_SIGNATURE ||
        Headers().OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        throw std::runtime_error("not a 64-bit PE file");
    const auto* first = IMAGE_FIRST_SECTION(&Headers());
    // A copy, so changing section headers through Headers() later does not affect how Offset maps
    // addresses.
    sections_.assign(first, first + Headers().FileHeader.NumberOfSections);
}

// The reference points into `bytes_`, so writing through it patches the image that Bytes()
// returns.
IMAGE_NT_HEADERS64& PeFile::Headers() {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes_.data());
    return *reinterpret_cast<IMAGE_NT_HEADERS64*>(&bytes_[static_cast<size_t>(dos->e_lfanew)]);
}

size_t PeFile::Offset(DWORD rva, size_t length) const {
    // The whole range must lie in one section's raw data, since memory beyond that has no bytes in
    // the file. With a section at RVA 0x1000, raw size 0x200 and file offset 0x400, RVA 0x1010
    // gives 0x410, while eight bytes at 0x11FC reach 0x1204 and give npos.
    for (const auto& s : sections_)
        if (rva >= s.VirtualAddress && rva + length <= s.VirtualAddress + s.SizeOfRawData)
            return s.PointerToRawData + (rva - s.VirtualAddress);
    return std::string::npos;
}

std::string PeFile::String(DWORD rva) const {
    const size_t offset = Offset(rva);
    if (offset == std::string::npos) return "";
    const size_t end = bytes_.find('\0', offset);
    return end == std::string::npos ? "" : bytes_.substr(offset, end - offset);
}

const IMAGE_SECTION_HEADER* PeFile::Section(const char* name) const {
    // A section name that fills all eight bytes has no terminating NUL, hence the bounded
    // comparison.
    for (const auto& s : sections_)
        if (std::strncmp(reinterpret_cast<const char*>(s.Name), name, IMAGE_SIZEOF_SHORT_NAME) == 0)
            return &s;
    return nullptr;
}

namespace {
// Makes names comparable whatever their case: "KERNEL32.dll" becomes "kernel32". A bare ".dll" is
// kept, so the result does not become empty.
std::string DllBaseName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
        name.resize(name.size() - 4);
    return name;
}

// The functions of one import name table; false when it is not one.
bool ReadNameTable(PeFile& pe, DWORD rva, Import& import) {
    for (;; rva += sizeof(ULONGLONG)) {
        const auto* thunk = pe.At<ULONGLONG>(rva);
        if (!thunk) return false;
        // A zero entry ends the table, so an empty table is valid and adds nothing.
        if (*thunk == 0) return true;
        if (IMAGE_SNAP_BY_ORDINAL64(*thunk)) {
            import.ordinals.push_back(static_cast<WORD>(IMAGE_ORDINAL64(*thunk)));
            continue;
        }
        // An import by name holds a 31-bit RVA, so any higher bit means these bytes are not a name
        // table.
        if (*thunk >> 31) return false;
        // The name follows a two-byte hint: entry 0x2050 has its name at 0x2052.
        const std::string name = pe.String(static_cast<DWORD>(*thunk) + sizeof(WORD));
        if (name.empty()) return false;
        import.names.push_back(name);
    }
}

bool PlausibleDllName(const std::string& name) {
    if (name.size() < 5 || name.size() > 64) return false;
    for (char c : name)
        if (c < 0x21 || c > 0x7E) return false;
    return DllBaseName(name) != name;
}
} // namespace

std::vector<Import> ImportsOf(const std::filesystem::path& file) {
    PeFile pe(ReadBytes(file));
    std::vector<Import> imports;
    const auto& directory = pe.Headers().OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A zero directory address means no ordinary imports, and the loop body never runs. Otherwise
    // it ends at a descriptor without a name or outside the sections.
    for (DWORD rva = directory.VirtualAddress; directory.VirtualAddress;
         rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* d = pe.At<IMAGE_IMPORT_DESCRIPTOR>(rva);
        if (!d || d->Name == 0) break;
        Import import{DllBaseName(pe.String(d->Name)), {}, {}, false};
        // Without a separate name table, the address table is read instead; in the file it holds
        // the same entries until the loader overwrites them.
        ReadNameTable(pe, d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk, import);
        imports.push_back(import);
    }
    // Delay-load descriptors: RVA-based, each naming a DLL and a name table of its own.
    const size_t sectionCount = pe.Headers().FileHeader.NumberOfSections;
    const auto* sections = IMAGE_FIRST_SECTION(&pe.Headers());
    for (size_t i = 0; i < sectionCount; ++i) {
        const IMAGE_SECTION_HEADER section = sections[i];
        // Nothing says where the descriptors lie, so every four-byte step of each section is tried
        // as a possible start.
        for (DWORD rva = section.VirtualAddress; rva + sizeof(IMAGE_DELAYLOAD_DESCRIPTOR) <=
                                                 section.VirtualAddress + section.SizeOfRawData;
             rva += sizeof(DWORD)) {
            const auto* d = pe.At<IMAGE_DELAYLOAD_DESCRIPTOR>(rva);
            // Attribute value 1 marks the RVA-based form and a zero time stamp an unbound import.
            // The two addresses must also map to file data, which rules out most chance matches
            // before any string is read.
            if (!d || d->Attributes.AllAttributes != 1 || d->TimeDateStamp != 0 ||
                !pe.At<ULONGLONG>(d->ModuleHandleRVA) ||
                !pe.At<ULONGLONG>(d->ImportAddressTableRVA))
                continue;
            const std::string name = pe.String(d->DllNameRVA);
            if (!PlausibleDllName(name)) continue;
            Import import{DllBaseName(name), {}, {}, true};
            // A candidate whose table breaks off is dropped along with the functions already read
            // from it.
            if (ReadNameTable(pe, d->ImportNameTableRVA, import)) imports.push_back(import);
        }
    }
    return imports;
}

} // namespace e2e
