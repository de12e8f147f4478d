// The program's resources as linked: Wine runs without a manifest too, so the manifest and
// the version record are checked in the resource data itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

namespace {
// The project's version, MAJOR.MINOR.PATCH.0, as the version record and the manifest write it.
const std::string VersionText = std::to_string(BRISANTA_VERSION_MAJOR) + "." +
                                std::to_string(BRISANTA_VERSION_MINOR) + "." +
                                std::to_string(BRISANTA_VERSION_PATCH) + ".0";
constexpr DWORD VersionHigh = (BRISANTA_VERSION_MAJOR << 16) | BRISANTA_VERSION_MINOR;
constexpr DWORD VersionLow = BRISANTA_VERSION_PATCH << 16;

std::string ResourceBytes(const wchar_t* name, const wchar_t* type) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC info = FindResourceW(module, name, type);
    if (!info) return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, info)));
    return std::string(data, SizeofResource(module, info));
}
} // namespace

TEST(ResourcesTest, ManifestAsksForCommonControls6AsInvokerOnVistaTo10AndDpiAwareness) {
    const std::string manifest = ResourceBytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_FALSE(manifest.empty());
    for (const char* part :
         {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          "level=\"asInvoker\" uiAccess=\"false\"", "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
          "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    const std::string identity = "name=\"Oskavel.Brisanta\" version=\"" + VersionText + "\"";
    EXPECT_NE(manifest.find(identity), std::string::npos) << identity;
    // System aware where only dpiAware is read, per monitor (v2) where dpiAwareness is.
    for (const char* part :
         {"<dpiAware "
          "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
          "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
          "PerMonitorV2, System</dpiAwareness>"})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

TEST(ResourcesTest, VersionRecordIsTheProjectsInUsEnglishWithCodePage1252AndNamesTheProduct) {
    const std::string record = ResourceBytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));
    ASSERT_FALSE(record.empty());
    std::string copy = record; // VerQueryValue may write into the block
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, VersionHigh);
    EXPECT_EQ(fixed->dwFileVersionLS, VersionLow);
    EXPECT_EQ(fixed->dwProductVersionMS, VersionHigh);
    EXPECT_EQ(fixed->dwProductVersionLS, VersionLow);
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &size));
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1252);
    // Task Manager and the file's Properties show the description and the product name.
    const std::wstring version(VersionText.begin(), VersionText.end());
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } strings[] = {{L"FileVersion", version.c_str()},
                   {L"ProductVersion", version.c_str()},
                   {L"FileDescription", L"Oskavel Brisantaシステム"},
                   {L"ProductName", L"Oskavel Brisantaシステム"}};
    for (const auto& s : strings) {
        wchar_t* text = nullptr;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + s.name;
        ASSERT_TRUE(
            VerQueryValueW(copy.data(), path.c_str(), reinterpret_cast<void**>(&text), &size))
            << s.name;
        EXPECT_STREQ(text, s.value) << s.name;
    }
}

TEST(ResourcesTest, IconIs32By32In16Colours) {
    const HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    EXPECT_EQ(colour.bmHeight, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    // The icon file's own header: one 32 x 32 image of 16 colours, 4 bits per pixel.
    const std::string group = ResourceBytes(L"MAINICON", MAKEINTRESOURCEW(14));
    ASSERT_GE(group.size(), 6u + 14u);
    EXPECT_EQ(static_cast<unsigned char>(group[6]), 32);
    EXPECT_EQ(static_cast<unsigned char>(group[8]), 16);
    EXPECT_EQ(static_cast<unsigned char>(group[12]), 4);
}

TEST(ResourcesTest, TheIconHasAnImageForEachSizeTheScalingsAskFor) {
    // The group icon's directory: a 6-byte header, then 14 bytes per image, its width
    // first (0 for 256).
    const std::string group = ResourceBytes(L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u);
    std::set<int> sizes;
    for (size_t at = 6; at + 14 <= group.size(); at += 14) {
        const int width = static_cast<unsigned char>(group[at]);
        sizes.insert(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}
