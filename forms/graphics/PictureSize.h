#pragma once
// The width and height that a BMP, PNG or JPEG file gives in its header, read without
// decoding the picture. Pure: it builds natively as well.
#include <cstddef>
#include <cstdint>
#include <optional>

struct TPictureSize {
    int32_t Width;
    int32_t Height;
    bool operator==(const TPictureSize&) const = default;
};

// Nothing when the bytes are none of the three formats or end before the size.
std::optional<TPictureSize> PictureSizeOf(const uint8_t* bytes, size_t size);
