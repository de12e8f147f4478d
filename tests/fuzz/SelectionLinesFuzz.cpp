// Any text and numbers through the selection file's line layout: the lines keep their
// shape (code field of at most six characters, header ending in the working folder and "]").
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "handoff/SelectionLines.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TCityRec city{};
    if (size >= sizeof city) {
        std::memcpy(&city, data, sizeof city);
        data += sizeof city;
        size -= sizeof city;
    }
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<wchar_t>(data[i] | data[i + 1] << 8);
    const size_t cut = text.size() / 3;
    const std::wstring region = text.substr(0, cut);
    const std::wstring appDir = text.substr(cut, cut);
    const std::wstring workDir = text.substr(2 * cut);

    const std::wstring header = SelectionHeaderLine(region, appDir, workDir);
    Check(header.size() >= workDir.size() + 1);
    Check(header.compare(header.size() - workDir.size() - 1, std::wstring::npos, workDir + L"]") ==
          0);

    const std::wstring code = CityCodeField(city.CityCode);
    const std::wstring full = L"0" + std::to_wstring(city.CityCode);
    Check(code.size() <= 6 && full.ends_with(code));

    const std::wstring row = SelectionRowLine(city, text);
    Check(row.starts_with(code + L" " + text + L" "));
    return 0;
}
