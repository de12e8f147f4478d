// Any bytes through the picture header reader: it reads only inside them, and a size it
// gives is positive.
#include <cstdint>
#include <cstdlib>

#include "forms/graphics/PictureSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto picture = PictureSizeOf(data, size);
    if (picture && (picture->Width <= 0 || picture->Height <= 0)) std::abort();
    return 0;
}
