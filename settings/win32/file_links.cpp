/*
 * Tells links from ordinary files by the reparse tag in the directory entry and by comparing paths
 * resolved from open handles. The comparison resolves the file and its folder separately, so a
 * link higher up changes both sides alike and only one at the file's own name makes them differ.
 */
#include "settings/win32/file_links.h"

#include "settings/win32/long_path.h"

namespace {

// The path the handle's file has once every link on the way is followed; empty if unknown.
std::wstring FinalPathOf(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    // The first call may only report the size needed; the second then fits, unless the path grew
    // in between, which counts as unknown.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = GetFinalPathNameByHandleW(file, path.data(), DWORD(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);  // the size it needs, its terminating zero included
    }
    return {};
}

std::wstring FinalPathOfFolder(const std::wstring& folder) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder.
    HANDLE handle = CreateFileW(LongPathForm(folder).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::wstring path = FinalPathOf(handle);
    CloseHandle(handle);
    return path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

bool IsCloudReparseTag(DWORD tag) {
    constexpr DWORD CloudTag = 0x9000001A, VariantBits = 0x0000F000;
    return (tag & ~VariantBits) == CloudTag;
}

DWORD ReparseTagOf(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(LongPathForm(path).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    // dwReserved0 holds a tag only when the reparse attribute is set.
    return entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT ? entry.dwReserved0 : 0;
}

bool HasOtherNames(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file, &info) && info.nNumberOfLinks > 1;
}

bool ReachedThroughLink(HANDLE file, const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    const std::wstring reached = FinalPathOf(file);
    // The slash stays on, since "C:" alone would mean the drive's current folder, not its root.
    const std::wstring folder = FinalPathOfFolder(path.substr(0, slash + 1));
    if (reached.empty() || folder.empty()) return false;
    // A drive root's final path already ends in a backslash; other folders' paths do not.
    const std::wstring separator = folder.back() == L'\\' ? L"" : L"\\";
    return !SamePath(reached, folder + separator + path.substr(slash + 1));
}
