#include "runtime/LineSplitter.h"

namespace {
constexpr char Cr = '\r';
constexpr char Lf = '\n';
constexpr char EndOfFile = '\x1A';
} // namespace

bool TLineSplitter::AtEnd() const {
    return pos_ >= bytes_.size() || bytes_[pos_] == EndOfFile;
}

void TLineSplitter::ReadLine(std::string& line) {
    line.clear();
    const size_t size = bytes_.size();
    while (pos_ < size) {
        // Copy the run of ordinary bytes in one step.
        size_t end = pos_;
        while (end < size && bytes_[end] != Cr && bytes_[end] != Lf && bytes_[end] != EndOfFile)
            ++end;
        line.append(bytes_.data() + pos_, end - pos_);
        pos_ = end;
        if (pos_ >= size) return;
        const char c = bytes_[pos_++];
        if (c == Lf || c == EndOfFile) return;
        // A CR: with LF it ends the line, alone it is dropped.
        if (pos_ < size && bytes_[pos_] == Lf) {
            ++pos_;
            return;
        }
    }
}
