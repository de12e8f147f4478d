#include "forms/graphics/PictureSize.h"

#include <cstring>

namespace {
uint32_t LittleEndian(const uint8_t* p, int n) {
    uint32_t value = 0;
    for (int i = n - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

uint32_t BigEndian(const uint8_t* p, int n) {
    uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = value << 8 | p[i];
    return value;
}

std::optional<TPictureSize> Checked(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return TPictureSize{static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

// The file header, then the info header: a 12-byte core header holds 16-bit sizes, the
// later ones 32-bit sizes, with a negative height for a picture stored top down.
std::optional<TPictureSize> Bmp(const uint8_t* b, size_t size) {
    if (size < 26) return std::nullopt;
    if (LittleEndian(b + 14, 4) == 12)
        return Checked(LittleEndian(b + 18, 2), LittleEndian(b + 20, 2));
    const auto height = static_cast<int32_t>(LittleEndian(b + 22, 4));
    if (height == INT32_MIN) return std::nullopt;
    return Checked(LittleEndian(b + 18, 4), static_cast<uint32_t>(height < 0 ? -height : height));
}

// The signature, then the IHDR chunk, which must come first.
std::optional<TPictureSize> Png(const uint8_t* b, size_t size) {
    if (size < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
    return Checked(BigEndian(b + 16, 4), BigEndian(b + 20, 4));
}

// Segments up to the first start-of-frame marker, which holds the height, then the width.
std::optional<TPictureSize> Jpeg(const uint8_t* b, size_t size) {
    size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xFF) return std::nullopt;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length of their own
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // image data before a frame
        const size_t length = BigEndian(b + at + 2, 2);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > size) return std::nullopt;
            return Checked(BigEndian(b + at + 7, 2), BigEndian(b + at + 5, 2));
        }
        at += 2 + length;
    }
    return std::nullopt;
}
} // namespace

std::optional<TPictureSize> PictureSizeOf(const uint8_t* bytes, size_t size) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return Bmp(bytes, size);
    if (size >= sizeof png && std::memcmp(bytes, png, sizeof png) == 0) return Png(bytes, size);
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return Jpeg(bytes, size);
    return std::nullopt;
}
