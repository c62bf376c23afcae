#include "settings/win32/writer_files.h"

#include <cstring>
#include <vector>

#include "settings/win32/long_path.h"

namespace {

constexpr int ScratchAttempts = 16;

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A writer's file beside a settings file named pathName: pathName "." digits ["." digits]
// ".tmp" or ".new" (one number: the names of earlier versions).
bool IsWritersFile(const std::wstring& name, const std::wstring& pathName) {
    const std::wstring prefix = pathName + L".";
    if (name.rfind(prefix, 0) != 0 || !(EndsWith(name, L".tmp") || EndsWith(name, L".new")))
        return false;
    const std::wstring middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const size_t dot = middle.find(L'.');
    const auto digits = [](const std::wstring& part) {
        return !part.empty() && part.size() <= 10 &&
               part.find_first_not_of(L"0123456789") == std::wstring::npos;
    };
    return dot == std::wstring::npos
               ? digits(middle)
               : digits(middle.substr(0, dot)) && digits(middle.substr(dot + 1));
}

// Opens a writer's file for deleting it, which only succeeds when no handle that forbids
// deletion (its writer's) is open on it.
HANDLE OpenUnheld(const std::wstring& path) {
    return CreateFileW(LongPathForm(path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Calls found for every file in the folder matching pattern (a name with wildcards).
void ForEachFile(const std::wstring& folder, const std::wstring& pattern,
                 const std::function<void(const WIN32_FIND_DATAW&)>& found) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(LongPathForm(folder + pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) found(entry);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

bool Unheld(const std::wstring& path) {
    HANDLE file = OpenUnheld(path);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

bool DeleteOpenFile(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition));
}

bool Newer(const FILETIME& a, const FILETIME& b) {
    return CompareFileTime(&a, &b) > 0;
}

HANDLE CreateScratchFile(const std::wstring& path, std::wstring& name, bool probe) {
    const std::wstring stem = path + L"." + std::to_wstring(GetCurrentProcessId()) + L".";
    for (int attempt = 0; attempt < ScratchAttempts; ++attempt) {
        name = stem + std::to_wstring(attempt) + L".tmp";
        // A complete file of that name still held (by this process) would block the rename.
        if (GetFileAttributesW(LongPathForm(CompleteFileFor(name)).c_str()) !=
            INVALID_FILE_ATTRIBUTES)
            continue;
        // Sharing reading only: the sweep of other writers cannot delete it while it is held.
        HANDLE file =
            CreateFileW(LongPathForm(name).c_str(),
                        GENERIC_READ | GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC,
                        FILE_SHARE_READ, nullptr, CREATE_NEW,
                        probe ? FILE_FLAG_DELETE_ON_CLOSE : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    name.clear();
    return INVALID_HANDLE_VALUE;
}

std::wstring CompleteFileFor(const std::wstring& scratch) {
    return scratch.substr(0, scratch.size() - 4) + L".new";
}

bool RenameOpenFile(HANDLE file, const std::wstring& target, bool replace) {
    // The name in the form the file system takes: "\??\C:\..." or "\??\UNC\server\...".
    std::wstring name = LongPathForm(target);
    if (name.rfind(L"\\\\?\\", 0) == 0) name.replace(0, 4, L"\\??\\");
    const size_t bytes = sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(bytes, 0);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->FileNameLength = DWORD(name.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, name.c_str(), info->FileNameLength);
    // POSIX semantics where the system has them: the old file goes even while others read it.
    constexpr DWORD ReplaceIfExists = 0x1, PosixSemantics = 0x2;
    constexpr auto FileRenameInfoEx = FILE_INFO_BY_HANDLE_CLASS(22);
    info->Flags = replace ? ReplaceIfExists | PosixSemantics : 0;
    if (SetFileInformationByHandle(file, FileRenameInfoEx, info, DWORD(bytes))) return true;
    info->Flags = 0;
    info->ReplaceIfExists = replace;
    return SetFileInformationByHandle(file, FileRenameInfo, info, DWORD(bytes));
}

void RemoveDeadWritersFiles(const std::wstring& path) {
    const std::wstring folder = FolderOf(path), pathName = path.substr(folder.size());
    ForEachFile(folder, pathName + L".*", [&](const WIN32_FIND_DATAW& entry) {
        if (!IsWritersFile(entry.cFileName, pathName)) return;
        HANDLE file = OpenUnheld(folder + entry.cFileName);
        if (file == INVALID_HANDLE_VALUE) return;
        DeleteOpenFile(file);
        CloseHandle(file);
    });
}

std::wstring NewestFileMatching(const std::wstring& folder, const std::wstring& pattern,
                                const std::function<bool(const std::wstring&)>& usable) {
    std::wstring newest;
    FILETIME newestTime{};
    ForEachFile(folder, pattern, [&](const WIN32_FIND_DATAW& entry) {
        const std::wstring path = folder + entry.cFileName;
        if ((newest.empty() || Newer(entry.ftLastWriteTime, newestTime)) && usable(path)) {
            newest = path;
            newestTime = entry.ftLastWriteTime;
        }
    });
    return newest;
}

std::wstring NewestCompleteFileLeft(const std::wstring& path) {
    const std::wstring folder = FolderOf(path), pathName = path.substr(folder.size());
    return NewestFileMatching(folder, pathName + L".*.new", [&](const std::wstring& candidate) {
        return IsWritersFile(candidate.substr(folder.size()), pathName) && Unheld(candidate);
    });
}
