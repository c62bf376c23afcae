// Which settings files the Windows edition may replace: the cloud files of synced folders are
// ordinary files; a file with a second name (a hard link) is not, under either name.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "settings/win32/file_links.h"
#include "settings/win32/file_text.h"
#include "temp_folder.h"

// The accepted tags differ in a single hexadecimal digit, the fourth from the right. The last row
// changes a digit elsewhere, 1B for 1A or 9001 for 9000, to show that the other digits must match
// exactly.
TEST(FileKind, CloudReparseTagsAreOrdinaryFilesAndLinksAreNot) {
    const struct {
        DWORD tag;
        bool cloud;
    } rows[] = {
        {0x9000001A, true},   // IO_REPARSE_TAG_CLOUD
        {0x9000101A, true},   // IO_REPARSE_TAG_CLOUD_1 (OneDrive)
        {0x9000F01A, true},   // IO_REPARSE_TAG_CLOUD_F
        {0xA000000C, false},  // IO_REPARSE_TAG_SYMLINK
        {0xA0000003, false},  // IO_REPARSE_TAG_MOUNT_POINT (junction)
        {0x8000001B, false},  // IO_REPARSE_TAG_APPEXECLINK
        {0x9000001B, false}, {0x9001001A, false}, {0, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsCloudReparseTag(row.tag), row.cloud) << std::hex << row.tag;
}

class FileKindOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = TestFolderPath(L"tarnel-kind-");
        ASSERT_FALSE(folder.empty());
        // Fails if the folder already exists, so a test never starts among files left by another
        // run.
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    }
    void TearDown() override {
        // The files go first, since RemoveDirectoryW removes only an empty folder. Results are not
        // checked, as either file may be missing.
        for (const wchar_t* name : {L"\\tarnel.ini", L"\\other.ini"})
            DeleteFileW((folder + name).c_str());
        RemoveDirectoryW(folder.c_str());
    }
    // The name must start with a backslash, because folder ends without one. EXPECT_TRUE is used
    // since ASSERT_TRUE cannot stand in a function that returns a value.
    std::wstring Make(const wchar_t* name) {
        const std::wstring path = folder + name;
        EXPECT_TRUE(ReplaceFileText(path, "[All]\r\nWallSize= 12\r\n"));
        return path;
    }
    std::wstring folder;
};

TEST_F(FileKindOnDisk, AFileWithASecondNameIsNotReplacedUnderEither) {
    EXPECT_EQ(KindOfFile(folder + L"\\tarnel.ini"), FileKind::Missing);
    const std::wstring path = Make(L"\\tarnel.ini");
    EXPECT_EQ(KindOfFile(path), FileKind::Replaceable);
    const std::wstring second = folder + L"\\other.ini";
    ASSERT_TRUE(CreateHardLinkW(second.c_str(), path.c_str(), nullptr));
    // Both names now lead to one file, so the first is affected too, although nothing was done to
    // it directly.
    EXPECT_EQ(KindOfFile(path), FileKind::Readable);
    EXPECT_EQ(KindOfFile(second), FileKind::Readable);
    ASSERT_TRUE(DeleteFileW(second.c_str()));
    // Removing the second name makes the file replaceable again: the kind follows its present
    // links.
    EXPECT_EQ(KindOfFile(path), FileKind::Replaceable);
}
