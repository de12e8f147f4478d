#pragma once
// Cuts a text file's bytes into lines:
// - LF and CR LF end a line; a CR not followed by LF is dropped;
// - 0x1A at the start of a line ends the file; elsewhere it ends the line and is skipped;
// - the last line counts without a break, a break at the very end adds no line.
#include <string>
#include <string_view>

class TLineSplitter {
public:
    explicit TLineSplitter(std::string_view bytes) : bytes_(bytes) {}
    // No byte left, or the next byte is 0x1A.
    bool AtEnd() const;
    // Reads the next line's bytes, without its break, into line.
    void ReadLine(std::string& line);

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};
