// What a save killed at any of its steps leaves, and what the next start and save make of it:
// the file is never lost, a dead writer's files go at the next save, a running writer's stay.
#include <windows.h>

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/win32/file_text.h"
#include "settings/win32/left_files.h"
#include "settings/win32/settings_place.h"
#include "settings/win32/writer_files.h"
#include "temp_folder.h"
#include "write_bytes.h"

namespace {

const std::string Old = "; mine\r\n[All]\r\nWallSize= 12\r\n";
const std::string New = "; mine\r\n[All]\r\nWallSize= 17\r\n";
const std::string Torn = "; mine\r\n[All]\r\nWall";

// The names in the folder, "." and ".." aside.
std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

class InterruptedSave : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = TestFolderPath(L"tarnel-killed-");
        ASSERT_FALSE(folder.empty());
        Clear();
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        path = folder + L"\\tarnel.ini";
        user = folder + L"-user\\tarnel.ini";
    }
    void TearDown() override {
        Clear();
        for (HANDLE held : holding)
            CloseHandle(held);
    }
    void Clear() {
        for (const std::wstring& name : NamesIn(folder)) {
            SetFileAttributesW((folder + L"\\" + name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW((folder + L"\\" + name).c_str());
        }
        RemoveDirectoryW(folder.c_str());
    }
    // What a start reads: its text, or nothing for the defaults.
    std::string ReadAtStart() { return ReadFileText(SettingsPathsFor(path, user).read); }

    std::wstring folder, path, user;
    std::vector<HANDLE> holding;
};

}  // namespace

// A writer killed before its rename leaves its scratch file (being written) or its complete new
// file beside the old one, or nothing at all in its place on a first save; a replace in two
// steps (ReplaceFileW) killed between them leaves the old file parked as rfXXXX.tmp. The start
// reads the old file where it is there, else a complete new one or the parked old one, never
// a torn one; the next save leaves nothing but the settings file.
TEST_F(InterruptedSave, AStartTakesWhatIsWholeAndTheNextSaveLeavesNoTrace) {
    const struct {
        const char* name;
        std::optional<std::string> file;
        const wchar_t* left;  // the name of what the dead writer left beside it
        std::string leftText;
        std::optional<std::string> read;  // what the start reads; nothing: the defaults
    } rows[] = {
        {"killed writing", Old, L"tarnel.ini.4242.0.tmp", Torn, Old},
        {"killed after the flush", Old, L"tarnel.ini.4242.0.new", New, Old},
        {"first save killed writing", std::nullopt, L"tarnel.ini.4242.0.tmp", Torn, std::nullopt},
        {"first save killed before its rename", std::nullopt, L"tarnel.ini.4242.0.new", New, New},
        {"an earlier version's new file", std::nullopt, L"tarnel.ini.4242.new", New, New},
        {"a two-step replace between its steps", std::nullopt, L"rf1A2B.tmp", Old, Old},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.file) {
            ASSERT_TRUE(WriteBytes(path, *row.file));
        }
        ASSERT_TRUE(WriteBytes(folder + L"\\" + row.left, row.leftText));

        const std::string read = ReadAtStart();
        EXPECT_EQ(read, row.read.value_or(""));
        ASSERT_TRUE(ReplaceFileText(path, New));
        EXPECT_EQ(ReadFileText(path), New);
        EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"tarnel.ini"});
        Clear();
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    }
}

// Among complete new files with no settings file, the newest is read; a file of the folder that
// holds no settings is never taken for the settings file.
TEST_F(InterruptedSave, TheNewestCompleteFileIsTakenAndForeignFilesAreNot) {
    ASSERT_TRUE(WriteBytes(folder + L"\\rf0001.tmp", "another program's file\r\n"));
    EXPECT_EQ(ReadAtStart(), "");
    ASSERT_TRUE(WriteBytes(folder + L"\\tarnel.ini.8.0.new", Old));
    Sleep(20);
    ASSERT_TRUE(WriteBytes(folder + L"\\tarnel.ini.9.3.new", New));
    EXPECT_EQ(ReadAtStart(), New);
    EXPECT_EQ(ReadFileText(path), New) << "given the settings file's name";
}

// A writer holds its file from its scratch name to its rename over the settings file: another
// writer's save in between leaves it alone, so that it still takes the file's place, or, should
// its writer be killed then, is still there for the next start; the save after that kill
// removes it.
TEST_F(InterruptedSave, ARunningWritersFileIsLeftAndADeadOnesRemoved) {
    ASSERT_TRUE(ReplaceFileText(path, Old));
    for (const bool complete : {false, true}) {
        for (const bool killed : {false, true}) {
            SCOPED_TRACE(std::string(complete ? "complete" : "being written") +
                         (killed ? ", then killed" : ", then put in place"));
            std::wstring scratch;
            HANDLE writer = CreateScratchFile(path, scratch);
            ASSERT_NE(writer, INVALID_HANDLE_VALUE);
            holding.push_back(writer);
            DWORD written = 0;
            ASSERT_TRUE(WriteFile(writer, New.data(), DWORD(New.size()), &written, nullptr));
            const std::wstring held = complete ? CompleteFileFor(scratch) : scratch;
            if (complete) {
                ASSERT_TRUE(RenameOpenFile(writer, held, false));
            }

            ASSERT_TRUE(ReplaceFileText(path, Old));  // another writer's save meanwhile
            EXPECT_NE(GetFileAttributesW(held.c_str()), INVALID_FILE_ATTRIBUTES);
            if (!killed) {
                ASSERT_TRUE(RenameOpenFile(writer, path, true));
            }
            holding.pop_back();
            ASSERT_TRUE(CloseHandle(writer));  // as a killed writer's handle is closed
            if (killed) {
                EXPECT_NE(GetFileAttributesW(held.c_str()), INVALID_FILE_ATTRIBUTES)
                    << "removed by a save made while its writer ran";
                ASSERT_TRUE(ReplaceFileText(path, New));
            }
            EXPECT_EQ(ReadFileText(path), New);
            EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"tarnel.ini"});
        }
    }
}

namespace {

// The file's DACL in SDDL form, its protection from inherited rules included.
std::wstring DaclOf(const std::wstring& path) {
    PSECURITY_DESCRIPTOR security = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, nullptr, nullptr, &security) != ERROR_SUCCESS)
        return L"(unreadable)";
    LPWSTR text = nullptr;
    std::wstring dacl = L"(unconvertible)";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
            security, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr))
        dacl = text;
    LocalFree(text);
    LocalFree(security);
    return dacl;
}

bool SetDacl(const std::wstring& path, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &security,
                                                              nullptr))
        return false;
    const bool set = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, security);
    LocalFree(security);
    return set;
}

}  // namespace

// The new file takes the old one's access rules (here closed to everyone but its owner and the
// system) and attributes before it takes its name, as ReplaceFileW carried them over: a save
// never opens a file to more users than before, nor shows a hidden one.
TEST_F(InterruptedSave, TheNewFileKeepsTheOldOnesRulesAndAttributes) {
    ASSERT_TRUE(ReplaceFileText(path, Old));
    std::wstring rules = DaclOf(path);
    const size_t everyone = rules.find(L";;;WD)");
    ASSERT_NE(everyone, std::wstring::npos) << "a new file is open to everyone to read";
    const size_t entry = rules.rfind(L'(', everyone);
    rules.erase(entry, everyone + 6 - entry);
    ASSERT_TRUE(SetDacl(path, rules.c_str()));
    ASSERT_EQ(DaclOf(path), rules);
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));

    ASSERT_TRUE(ReplaceFileText(path, New));
    EXPECT_EQ(ReadFileText(path), New);
    const std::wstring kept = DaclOf(path);
    EXPECT_EQ(kept, rules) << std::string(kept.begin(), kept.end());
    EXPECT_EQ(GetFileAttributesW(path.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
}
