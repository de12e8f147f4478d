/*
 * Makes marker DLLs that take the place of a program's imports, so that a test can tell whether
 * the loader picked one up from the program's folder. PlantTable chooses the names, and the
 * PlantedDll constructor writes a marker for one of them, its export table rebuilt by MarkerFor to
 * satisfy the import. The constructor also sets the Wine override, which the destructor takes
 * back. TakenByName runs a probe against the marker before the real program is tried. The
 * remaining functions observe a running program through its module list and its pixels on the
 * screen.
 */
#include "tests/e2e/driver/PlantedDll.h"

#include <psapi.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "tests/e2e/driver/Program.h"

namespace fs = std::filesystem;

namespace e2e {

namespace {
// The KnownDLLs of every Windows from 7 on: the system maps them from its own folder,
// whatever the search order.
const std::set<std::string> KnownDlls = {
    "advapi32", "clbcatq",  "comdlg32", "gdi32",  "imagehlp", "imm32",  "kernel32", "msctf",
    "msvcrt",   "normaliz", "nsi",      "ole32",  "oleaut32", "psapi",  "rpcrt4",   "sechost",
    "setupapi", "shell32",  "shlwapi",  "user32", "wldap32",  "ws2_32", "ntdll"};

// What system DLLs load at start on a program's behalf (Wine's comctl32 imports version,
// its gdiplus windowscodecs, its uxtheme msimg32).
constexpr const char* PulledInAtStart[] = {"msimg32",       "uxtheme", "gdiplus", "version",
                                           "windowscodecs", "propsys", "dwmapi"};

// Writes an export directory for the import into the marker's reserved section, every
// function leading to the marker's own stub.
std::string MarkerFor(const Import& import) {
    PeFile pe(ReadBytes(BuildPath(MARKER_DLL)));
    auto& exports = pe.Headers().OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* own = pe.At<IMAGE_EXPORT_DIRECTORY>(exports.VirtualAddress);
    const DWORD stub = *pe.At<DWORD>(own->AddressOfFunctions);
    const IMAGE_SECTION_HEADER* space = pe.Section(".plant");
    if (!space) throw std::runtime_error("the marker has no room for exports");

    std::vector<std::string> names = import.names;
    std::sort(names.begin(), names.end()); // the loader looks names up by binary search
    // Names take the slots after the highest imported ordinal, so the two kinds never collide.
    // With ordinals 2 and 5 and names b and a, slots 0 to 4 serve ordinals 1 to 5, a gets slot 5,
    // b gets slot 6, and functions is 7.
    const WORD ordinals = import.ordinals.empty()
                              ? 0
                              : *std::max_element(import.ordinals.begin(), import.ordinals.end());
    const DWORD functions = ordinals + static_cast<DWORD>(names.size());

    // Zeros hold the directory's place at the front until the addresses it must contain are known.
    std::string table(sizeof(IMAGE_EXPORT_DIRECTORY), '\0');
    const DWORD base = space->VirtualAddress;
    // Returns the address the data will have once mapped, worked out before the table grows.
    auto append = [&](const void* data, size_t size) {
        const DWORD rva = base + static_cast<DWORD>(table.size());
        table.append(static_cast<const char*>(data), size);
        return rva;
    };
    IMAGE_EXPORT_DIRECTORY directory{};
    directory.Base = 1;
    directory.NumberOfFunctions = functions;
    directory.NumberOfNames = static_cast<DWORD>(names.size());
    const std::vector<DWORD> addresses(functions, stub);
    directory.AddressOfFunctions = append(addresses.data(), addresses.size() * sizeof(DWORD));
    std::vector<DWORD> nameRvas;
    std::vector<WORD> nameOrdinals;
    for (size_t i = 0; i < names.size(); ++i) {
        nameRvas.push_back(append(names[i].c_str(), names[i].size() + 1));
        // This table holds slots counted from 0, without Base: slot 5 is ordinal 6 to an importer.
        nameOrdinals.push_back(static_cast<WORD>(ordinals + i));
    }
    directory.AddressOfNames = append(nameRvas.data(), nameRvas.size() * sizeof(DWORD));
    directory.AddressOfNameOrdinals =
        append(nameOrdinals.data(), nameOrdinals.size() * sizeof(WORD));
    const std::string dllName = import.dll + ".dll";
    directory.Name = append(dllName.c_str(), dllName.size() + 1);
    table.replace(0, sizeof directory, reinterpret_cast<const char*>(&directory), sizeof directory);
    // A table that fits the section's raw data overwrites as many bytes as it has, so the file
    // keeps its length and every other offset stays valid.
    if (table.size() > space->SizeOfRawData) throw std::runtime_error("too many exports");

    std::string bytes = pe.Bytes();
    bytes.replace(space->PointerToRawData, table.size(), table);
    PeFile planted(bytes);
    auto& plantedExports =
        planted.Headers().OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    plantedExports.VirtualAddress = base;
    // The loader reads a function address inside this range as a forwarder string, so the stub has
    // to lie outside it to be called as code.
    plantedExports.Size = static_cast<DWORD>(table.size());
    return planted.Bytes();
}

// Both the file name of the copied probe and the name of its registry key; the override applies
// only while the two agree.
constexpr wchar_t Probe[] = L"marker-probe.exe";
} // namespace

// The match is exact, on a lower-case name without extension: "KERNEL32" or "kernel32.dll" would
// not be found.
bool KnownDll(const std::string& dll) {
    return KnownDlls.count(dll) != 0;
}

std::vector<Import> PlantTable(const fs::path& exe) {
    std::vector<Import> table;
    for (const Import& import : ImportsOf(exe))
        if (!KnownDll(import.dll)) table.push_back(import);
    // A DLL the program imports itself is already listed with its names and ordinals; an empty
    // second entry would plant the same name again without those exports.
    for (const char* dll : PulledInAtStart)
        if (std::none_of(table.begin(), table.end(), [&](const Import& i) { return i.dll == dll; }))
            table.push_back({dll, {}, {}, false});
    return table;
}

PlantedDll::PlantedDll(const fs::path& folder, const Import& import, const std::wstring& program)
    : dll_(folder / (import.dll + ".dll")), marker_(folder / (import.dll + ".dll.ran")),
      name_(fs::path(import.dll).wstring()), program_(program) {
    // The temporary stream closes at the end of this statement, so the DLL is written out before
    // anything loads it. MarkerFor can throw, and it runs before the registry is touched because
    // no destructor would undo the override of a half-built object.
    std::ofstream(dll_, std::ios::binary) << MarkerFor(import);
    NativeFirst(program_, true);
    NativeFirst(Probe, true);
}

// Only the registry values are taken back; the DLL stays in the folder.
PlantedDll::~PlantedDll() {
    NativeFirst(program_, false);
    NativeFirst(Probe, false);
}

// Native first, as Windows does for a DLL outside the KnownDLLs; Wine takes its builtin
// copy otherwise. Through the program's own registry key: a child takes WINEDLLOVERRIDES
// from the Unix environment Wine was started with, not from its parent's.
void PlantedDll::NativeFirst(const std::wstring& program, bool on) const {
    if (!RunningOnWine()) return;
    const std::wstring key = L"Software\\Wine\\AppDefaults\\" + program + L"\\DllOverrides";
    if (!on) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), name_.c_str());
        return;
    }
    constexpr wchar_t order[] = L"native,builtin";
    // The size counts bytes and includes the terminating null: 15 characters of 2 bytes make 30.
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name_.c_str(), REG_SZ, order, sizeof order);
}

bool PlantedDll::TakenByName() const {
    const fs::path probe = dll_.parent_path() / Probe;
    fs::copy_file(BuildPath(MARKER_PROBE), probe, fs::copy_options::overwrite_existing);
    {
        // The inner scope destroys the child object before the probe is deleted, as Windows
        // refuses to delete the file of a running program.
        const ChildProcess run(L"\"" + probe.wstring() + L"\" " + dll_.filename().wstring(),
                               dll_.parent_path().wstring());
        if (!run.WaitForExit(10000)) return false;
    }
    fs::remove(probe);
    // Read before the marker is removed; afterwards Ran answers for the program under test alone.
    const bool ran = Ran();
    fs::remove(marker_);
    return ran;
}

std::vector<fs::path> LoadedModules(HANDLE process) {
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModulesEx(process, modules, sizeof modules, &bytes, LIST_MODULES_ALL))
        return {};
    std::vector<fs::path> files;
    // The call reports the bytes it needs, not those it stored: 600 handles of 8 bytes give 4800,
    // yet only the 512 in the array may be read.
    for (DWORD i = 0; i < std::min<DWORD>(bytes / sizeof(HMODULE), 512); ++i) {
        wchar_t path[MAX_PATH] = L"";
        if (GetModuleFileNameExW(process, modules[i], path, MAX_PATH)) files.emplace_back(path);
    }
    return files;
}

std::vector<COLORREF> ScreenPixels(const RECT& r) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    BITMAPINFO info{};
    // The negative height stores the top row first, and 32 bits a pixel leave no padding between
    // rows, so the pixels can be copied as one run.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // GDI may still hold the copy in its batch; the bits are read directly, so it has to be
    // carried out first.
    GdiFlush();
    const auto* first = static_cast<const COLORREF*>(bits);
    // Copied out now because deleting the bitmap frees the bits.
    std::vector<COLORREF> pixels(first, first + static_cast<size_t>(width) * height);
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Counts what is on the screen, so a window lying over this one contributes its colours too.
size_t ColoursShown(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    const std::vector<COLORREF> pixels = ScreenPixels(r);
    return std::set<COLORREF>(pixels.begin(), pixels.end()).size();
}

} // namespace e2e
