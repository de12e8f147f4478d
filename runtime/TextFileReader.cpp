#include "runtime/TextFileReader.h"

#include "runtime/AnsiCodec.h"
#include "runtime/Exception.h"
#include "runtime/FileBytes.h"

namespace {
std::string ReadChecked(const std::wstring& path) {
    // Checked here, before the system is asked: the system's own limit may be longer.
    if (path.size() > MaxTextFileName) throw EInOutError(PathNotFoundCode);
    return ReadFileBytes(path);
}
} // namespace

TTextFileReader::TTextFileReader(const std::wstring& path)
    : bytes_(ReadChecked(path)), lines_(bytes_) {}

const std::wstring& TTextFileReader::ReadLine() {
    lines_.ReadLine(line_);
    AnsiToWide(line_, text_);
    return text_;
}
