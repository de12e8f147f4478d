// Any bytes as a catalogue file: the load either completes with consistent tables or
// raises one of the program's own errors. Anything else (a crash, a sanitizer report, a
// foreign exception) fails the run.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/CityCalc.h"
#include "catalogue/FieldList.h"
#include "catalogue/IntConversion.h"
#include "catalogue/MainVars.h"
#include "runtime/AnsiCodec.h"
#include "runtime/Exception.h"
#include "runtime/LineSplitter.h"

namespace {
const std::string& Folder() {
    static const std::string folder = [] {
        std::string f = "/dev/shm/brisanta-fuzz-" + std::to_string(getpid());
        std::system(("mkdir -p " + f + "/System").c_str());
        return f;
    }();
    return folder;
}

// The line and field rules on their own, over the same bytes.
size_t CountFields(std::string_view bytes) {
    TLineSplitter lines(bytes);
    std::string line;
    TFieldList fields;
    size_t total = 0;
    while (!lines.AtEnd()) {
        lines.ReadLine(line);
        const std::wstring text = AnsiToWide(line);
        fields.Split(text);
        for (int32_t f = 0; f < fields.Count(); ++f)
            total += static_cast<size_t>(FieldToInt(fields[f]) & 1);
    }
    return total;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CountFields(bytes);

    const std::string& folder = Folder();
    const std::string path = folder + "/System/CityList.csv";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    Main::AppDir.assign(folder.begin(), folder.end());
    try {
        CityCalc::LoadCityList();
        if (Main::CityCount < 0 || Main::CityCount > MaxCities || CityCalc::CurrentPref != 1)
            std::abort();
    } catch (const Exception&) {
        // One of the load's own errors: the expected outcome for bad input.
    }
    return 0;
}
