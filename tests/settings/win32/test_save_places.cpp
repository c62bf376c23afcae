// Where the Windows edition reads and saves its settings for what lies at the two places: the
// file beside the program and %APPDATA%\Tarnel\tarnel.ini (here two folders of the test's own).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "maze/maze_state.h"
#include "settings/settings_keys.h"
#include "settings/settings_place.h"
#include "settings/win32/file_text.h"
#include "settings/win32/settings_place.h"
#include "settings/win32/settings_store.h"
#include "temp_folder.h"
#include "write_bytes.h"

namespace {

enum class Entry {
    Missing,
    Text,         // settings text with WallSize 12 beside the program, 30 in the user's file
    ReadOnly,     // the same, read-only
    AtBound,      // settings text of MaxSettingsFileSize - SaveGrowthBound bytes
    NearBound,    // settings text 100 bytes short of MaxSettingsFileSize
    WithinBound,  // settings text 1000 bytes short of it: with a save's lines still below it
    Folder,       // a folder of that name
    Utf16,        // settings text in UTF-16 with its byte order mark
    SecondName,   // settings text with a second name (a hard link)
};

enum class Place { None, Beside, User };

const std::string Lines12 = "; kept by hand\r\n[All]\r\nWallSize= 12\r\n";
const std::string Lines30 = "[All]\r\nWallSize= 30\r\n";

// Comment lines, then lines, size bytes in all.
std::string PaddedTo(size_t size, const std::string& lines) {
    const std::string pad = "; padding before the keys\r\n";
    std::string text;
    while (text.size() + pad.size() + lines.size() + 2 <= size)
        text += pad;
    return text + std::string(size - text.size() - lines.size() - 2, ';') + "\r\n" + lines;
}

std::string Utf16Of(const std::string& lines) {
    std::string text = "\xFF\xFE";
    for (const char c : lines)
        text += std::string{c, '\0'};
    return text;
}

// The bytes at path, whatever their encoding; nothing for a folder or a missing file.
std::optional<std::string> BytesAt(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    const bool ok = ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return ok ? std::optional(bytes.substr(0, read)) : std::nullopt;
}

// Gives the file at first a time of last writing a minute before the one at then (where both
// are files).
void WrittenInOrder(const std::wstring& first, const std::wstring& then) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER earlier{{now.dwLowDateTime, now.dwHighDateTime}};
    earlier.QuadPart -= 60ull * 10'000'000;
    const FILETIME before{earlier.LowPart, earlier.HighPart};
    for (const auto& [path, time] : {std::pair{first, before}, std::pair{then, now}}) {
        HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        SetFileTime(file, nullptr, nullptr, &time);
        CloseHandle(file);
    }
}

int32_t WallSizeIn(const std::string& text) {
    WallSize = 0;
    ReadSettingsText(text);
    return WallSize;
}

class SavePlaces : public ::testing::Test {
  protected:
    void SetUp() override {
        root = TestFolderPath(L"tarnel-places-");
        ASSERT_FALSE(root.empty());
        beside = root + L"\\program\\tarnel.ini";
        user = root + L"\\user\\Tarnel\\tarnel.ini";
        Clear();  // what a killed run of the same process id left
        for (const wchar_t* folder : {L"", L"\\program", L"\\user"})
            ASSERT_TRUE(CreateDirectoryW((root + folder).c_str(), nullptr) ||
                        GetLastError() == ERROR_ALREADY_EXISTS);
    }
    void TearDown() override {
        Clear();
        for (const wchar_t* folder : {L"\\program", L"\\user", L""})
            RemoveDirectoryW((root + folder).c_str());
    }

    // Removes everything below the two folders, the test's temporaries included.
    void Clear() {
        for (const std::wstring& path : {beside, user, Second(beside), Second(user)}) {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
            RemoveDirectoryW(path.c_str());
        }
        RemoveDirectoryW((root + L"\\user\\Tarnel").c_str());
    }
    static std::wstring Second(const std::wstring& path) { return path + L".other"; }

    void Make(const std::wstring& path, Entry entry, const std::string& lines) {
        if (entry == Entry::Missing) return;
        CreateDirectoryW(path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
        if (entry == Entry::Folder) {
            ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
            return;
        }
        const std::string bytes =
            entry == Entry::AtBound       ? PaddedTo(MaxSettingsFileSize - SaveGrowthBound, lines)
            : entry == Entry::NearBound   ? PaddedTo(MaxSettingsFileSize - 100, lines)
            : entry == Entry::WithinBound ? PaddedTo(MaxSettingsFileSize - 1000, lines)
            : entry == Entry::Utf16       ? Utf16Of(lines)
                                          : lines;
        ASSERT_TRUE(WriteBytes(path, bytes));
        if (entry == Entry::SecondName) {
            ASSERT_TRUE(CreateHardLinkW(Second(path).c_str(), path.c_str(), nullptr));
        }
    }

    std::wstring root, beside, user;
};

}  // namespace

// The file read is the per-user file only once it holds settings text, and where the file beside
// the program takes saves, only when both hold settings and the per-user file was written after
// the other (a copy with no file of its own starts from the defaults); the save goes to the first
// place that can take it whole (the file beside the program where it can be replaced and has room
// for what a save adds, else the per-user file where it is missing or replaceable) and is read back
// at the next start; every other entry keeps its bytes.
TEST_F(SavePlaces, ReadWhatHoldsTextAndSaveWhereItIsReadBack) {
    using enum Entry;
    const struct {
        const char* name;
        Entry beside, user;
        int32_t loaded;  // WallSize the load gives
        Place saved;
        bool userNewer = false;  // the per-user file written after the file beside
    } rows[] = {
        {"portable copy", Text, Missing, 12, Place::Beside},
        {"portable copy, user file too", Text, Text, 12, Place::Beside},
        {"saved per user meanwhile", Text, Text, 30, Place::Beside, true},
        {"a fresh copy, another's user file", Missing, Text, 10, Place::Beside, true},
        {"at the size bound", AtBound, Missing, 12, Place::Beside},
        {"near the size bound", NearBound, Missing, 12, Place::User},
        {"within 1 KiB of the size bound", WithinBound, Missing, 12, Place::User},
        {"read-only, first save", ReadOnly, Missing, 12, Place::User},
        {"read-only, then the user's own file", ReadOnly, Text, 30, Place::User},
        {"user entry a folder", ReadOnly, Folder, 12, Place::None},
        {"user entry UTF-16", ReadOnly, Utf16, 12, Place::None},
        {"user file with a second name", ReadOnly, SecondName, 30, Place::None},
        {"user file near the size bound", ReadOnly, NearBound, 30, Place::None},
        {"nothing beside, user entry a folder", Missing, Folder, 10, Place::Beside},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Make(beside, row.beside, Lines12);
        Make(user, row.user, Lines30);
        WrittenInOrder(row.userNewer ? beside : user, row.userNewer ? user : beside);
        // Read-only once dated: Wine 10 run as root drops the attribute when a file's times are
        // set (Wine 8 and Windows keep it).
        for (const auto& [path, entry] : {std::pair{beside, row.beside}, std::pair{user, row.user}})
            if (entry == ReadOnly) {
                ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
            }
        const std::optional<std::string> besideBefore = BytesAt(beside), userBefore = BytesAt(user);

        const SettingsPaths paths = SettingsPathsFor(beside, user);
        const std::string loaded = ReadFileText(paths.read);
        EXPECT_EQ(loaded.empty() ? 10 : WallSizeIn(loaded), row.loaded);
        WallSize = 17;
        const bool stored = StoreSettingsText(
            paths, [](std::string& text) { WriteSettingsText(text, std::nullopt, "\r\n"); });
        EXPECT_EQ(stored, row.saved != Place::None);

        const std::string next = ReadFileText(SettingsPathsFor(beside, user).read);
        EXPECT_EQ(next.empty() ? 10 : WallSizeIn(next), stored ? 17 : row.loaded)
            << "the next start reads what was saved";
        if (row.saved != Place::None) {
            const std::string saved =
                BytesAt(row.saved == Place::User ? user : beside).value_or("");
            EXPECT_NE(saved.find("\r\nWallSize= 17\r\n"), std::string::npos);
            // A large file beside the program is not copied whole into the per-user file, which
            // keeps room for every later save.
            EXPECT_LE(saved.size(), row.saved == Place::User ? MaxSettingsFileSize - SaveGrowthBound
                                                             : MaxSettingsFileSize);
        }
        // Compared whole, never printed: the files run up to 4 MiB.
        if (row.saved != Place::Beside) {
            EXPECT_TRUE(BytesAt(beside) == besideBefore) << "the file beside the program changed";
        }
        if (row.saved != Place::User) {
            EXPECT_TRUE(BytesAt(user) == userBefore) << "the per-user entry changed";
        }
        if (row.user == SecondName) {
            EXPECT_TRUE(BytesAt(Second(user)) == userBefore) << "the names split";
        }
        if (row.user == Folder) {
            EXPECT_TRUE(GetFileAttributesW(user.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
        }
        Clear();
    }
}
