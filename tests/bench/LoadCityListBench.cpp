// LoadCityList on a real-size catalogue against reading the same file and converting its
// bytes with one MultiByteToWideChar call.
#include <windows.h>

#include <string>

#include "catalogue/CityCalc.h"
#include "catalogue/MainVars.h"
#include "runtime/AnsiCodec.h"
#include "runtime/FileBytes.h"
#include "tests/bench/Bench.h"
#include "tests/support/TempFolder.h"

namespace {
// 1,900 rows with Shift-JIS names of a typical length.
std::string RealSizeCatalogue() {
    const std::string pref = "\x96\x6B\x8A\x43\x93\xB9";                         // 北海道
    const std::string city = "\x8E\x44\x96\x79\x8E\x73\x92\x86\x89\x9B\x8B\xE6"; // 札幌市中央区
    std::string bytes = "pref,no,city,code,a,b,v1,v2,v3,v4,region\r\n";
    for (int i = 1; i <= MaxCities; ++i) {
        // Rows 1 to 40 get number 1, row 41 gets 2 and row 1,900 gets 48.
        const int p = (i - 1) / 40 + 1;
        bytes.append(pref).append(std::to_string(p)).append(",").append(std::to_string(p));
        bytes.append(",").append(city).append(std::to_string(i));
        // The comma added here and the one that starts each field below leave column a empty, so
        // row 1 ends in 1001,,3,17,-1,101,1,1 and fills all eleven columns of the header.
        bytes.append(",").append(std::to_string(1000 + i)).append(",");
        for (const int field : {i * 3, i * 17, -i, i * 101, i % 1000, (p - 1) % 7 + 1})
            bytes.append(",").append(std::to_string(field));
        bytes.append("\r\n");
    }
    return bytes;
}

BenchResult Run() {
    TempFolder folder;
    const std::wstring path = folder.Write(L"System\\CityList.csv", RealSizeCatalogue());
    // Set before Measure, because the subject takes no path and the catalogue lies below this
    // folder.
    Main::AppDir = folder.Path();
    constexpr int Rounds = 301;
    return Measure(
        Rounds, [] { CityCalc::LoadCityList(); },
        [&] {
            const std::string bytes = ReadFileBytes(path);
            // The volatile store keeps the converted length in use, so the compiler cannot drop it
            // as a dead result.
            volatile size_t n = AnsiToWide(bytes).size();
            (void)n;
        });
}

const RegisterBench registration("LoadCityList (1,900 rows)", Run);
} // namespace
