/*
 * Checks that FolderOf cuts a path before its last backslash, keeps that backslash for a file
 * directly under a drive, and gives an empty string for a bare file name.
 */
#include <gtest/gtest.h>

#include "runtime/PathParts.h"

TEST(PathPartsTest, FolderOfDropsTheLastComponentKeepingTheBackslashOnlyAtADriveRoot) {
    const struct {
        const wchar_t* path;
        const wchar_t* folder;
    } cases[] = {
        {L"C:\\Program Files\\Brisanta\\Brisanta.exe", L"C:\\Program Files\\Brisanta"},
        {L"C:\\Brisanta.exe", L"C:\\"},
        {L"D:\\work\\Dummy.dat", L"D:\\work"},
        {L"\\\\server\\share\\Brisanta.exe", L"\\\\server\\share"},
        {L"Brisanta.exe", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}
