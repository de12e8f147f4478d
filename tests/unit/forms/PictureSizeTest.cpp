// The picture sizes read from the headers alone: the program's own pictures, each format's
// variants, and bytes that end early or are no picture at all.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "forms/graphics/PictureSize.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes Of(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values)
        bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::optional<TPictureSize> SizeOf(const Bytes& bytes) {
    return PictureSizeOf(bytes.data(), bytes.size());
}

// "BM", file size, reserved, pixel offset, then the info header's first fields.
const Bytes BmpFile = Of({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0});
const Bytes Bmp = BmpFile + Of({40, 0, 0, 0, 0x86, 1, 0, 0, 40, 0, 0, 0, 1, 0, 24, 0});
const Bytes BmpTopDown = BmpFile + Of({40, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0});
const Bytes BmpCore = BmpFile + Of({12, 0, 0, 0, 7, 0, 9, 0, 1, 0, 24, 0});
const Bytes Png = Of({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,  0, 0, 13, 'I', 'H', 'D',
                      'R',  0,   0,   0,   120,  0,    0,    0,    44, 8, 6, 0,  0,   0});
// Start of image, an APP0 segment, a Huffman table (C4, no frame), fill bytes, then a
// progressive frame: precision, height 45, width 230.
const Bytes Jpeg = Of({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC4, 0, 3,    0, 0xFF,
                       0xFF, 0xC2, 0,    11,   8, 0, 45,  0,   230,  3,    1, 0x22, 0});

TEST(PictureSizeTest, ReadFromEachFormatsHeader) {
    const struct {
        const char* name;
        Bytes bytes;
        TPictureSize size;
    } cases[] = {
        {"bmp", Bmp, {390, 40}},
        {"bmp stored top down", BmpTopDown, {3, 2}},
        {"bmp with a core header", BmpCore, {7, 9}},
        {"png", Png, {120, 44}},
        {"jpeg with segments and fill bytes before its frame", Jpeg, {230, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = SizeOf(c.bytes);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, c.size);
    }
}

TEST(PictureSizeTest, NothingForBytesThatEndEarlyOrAreNoPicture) {
    // Every shorter piece of each header gives nothing, or the whole header's size once the
    // size fields are in; never another size.
    for (const Bytes& whole : {Bmp, BmpTopDown, BmpCore, Png, Jpeg}) {
        const auto full = SizeOf(whole);
        for (size_t n = 0; n < whole.size(); ++n) {
            const auto piece = SizeOf(Bytes(whole.data(), whole.data() + n));
            EXPECT_TRUE(!piece || piece == full) << n;
            if (n < 20) {
                EXPECT_FALSE(piece.has_value()) << n;
            }
        }
    }
    Bytes zeroWidth = Png;
    zeroWidth[19] = 0;
    Bytes noIhdr = Png;
    noIhdr[12] = 'X';
    const Bytes scanBeforeFrame =
        Of({0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1});
    const Bytes zeroLength = Of({0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1});
    const Bytes notAMarker = Of({0xFF, 0xD8, 0x12, 0xC0, 0, 11, 8, 0, 1, 0, 1, 0, 0});
    const Bytes gif = Of({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    for (const Bytes& bytes : {zeroWidth, noIhdr, scanBeforeFrame, zeroLength, notAMarker, gif})
        EXPECT_FALSE(SizeOf(bytes).has_value());
}

TEST(PictureSizeTest, OfTheProgramsOwnPictures) {
    const struct {
        const wchar_t* resource;
        TPictureSize size;
    } pictures[] = {{L"TITLEBANNER", {390, 40}}, {L"ORGLOGO", {120, 44}}, {L"FIRMLOGO", {230, 45}}};
    for (const auto& p : pictures) {
        const HMODULE module = GetModuleHandleW(nullptr);
        const HRSRC info = FindResourceW(module, p.resource, MAKEINTRESOURCEW(10));
        ASSERT_NE(info, nullptr);
        const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, info)));
        const auto size = PictureSizeOf(bytes, SizeofResource(module, info));
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, p.size);
    }
}
} // namespace
