#include "settings/win32/file_text.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "settings/ini_text.h"
#include "settings/win32/file_links.h"

namespace {

// The whole content of an open ordinary file of at most the limit; false for anything else.
bool ReadOpenFile(HANDLE file, std::string& bytes) {
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) return false;
    if (size.QuadPart < 0 || uint64_t(size.QuadPart) > MaxSettingsFileSize) return false;
    bytes.resize(size_t(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr) ||
                           read != bytes.size()))
        return false;
    return !IniForeignEncoding(bytes);
}

HANDLE OpenForReading(const std::wstring& path) {
    return CreateFileW(LongPathForm(path).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteAll(HANDLE file, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<size_t>(text.size() - done, 1 << 20));
        if (!WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// The folder of path, made if it is missing (one level: the per-user "Tarnel" folder).
void MakeFolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return;
    CreateDirectoryW(LongPathForm(path.substr(0, slash)).c_str(), nullptr);
}

bool WriteNewFile(const std::wstring& path, const std::string& text) {
    HANDLE file = CreateFileW(LongPathForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = WriteAll(file, text) && FlushFileBuffers(file);
    return CloseHandle(file) && written;
}

// ReplaceFileW keeps the old file's attributes and security; MoveFileExW serves where there is
// no old file or the file system cannot replace.
bool PutInPlace(const std::wstring& fresh, const std::wstring& path) {
    const std::wstring from = LongPathForm(fresh), to = LongPathForm(path);
    if (GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr))
        return true;
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The name of the new file a save writes beside path: path, ".", the writer's process id, ".new".
std::wstring NewFileFor(const std::wstring& path, DWORD writer) {
    return path + L"." + std::to_wstring(writer) + L".new";
}

// The writer's process id in the name of a new file beside path; 0 for any other name.
DWORD WriterOf(const std::wstring& name, const std::wstring& pathName) {
    const std::wstring prefix = pathName + L".", suffix = L".new";
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::wstring digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 10 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
        return 0;
    return DWORD(std::stoull(digits));
}

bool ProcessRuns(DWORD id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // it runs, for another user
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

// Removes the new files that saves killed before putting them in place left beside path.
void RemoveStaleNewFiles(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    const std::wstring pathName = path.substr(folder.size());
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(LongPathForm(path + L".*.new").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const DWORD writer = WriterOf(entry.cFileName, pathName);
        if (writer != 0 && writer != GetCurrentProcessId() && !ProcessRuns(writer))
            DeleteFileW(LongPathForm(folder + entry.cFileName).c_str());
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

// Reparse points are links, junctions and the like, except the cloud files of synced folders.
bool OrdinaryAttributes(const std::wstring& path, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_READONLY) return false;
    return !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) || IsCloudReparseTag(ReparseTagOf(path));
}

}  // namespace

FileKind KindOfFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(LongPathForm(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A missing folder (the per-user one before the first save) is missing too.
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? FileKind::Missing : FileKind::Unusable;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return FileKind::Unusable;
    HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return FileKind::Unusable;
    std::string bytes;
    const bool text = ReadOpenFile(file, bytes);
    // Replacing a file with a second name, or one reached through a link, would split it from
    // its other names or put a plain file where the link was.
    const bool replaceable = text && bytes.size() <= MaxSettingsFileSize - SaveGrowthBound &&
                             OrdinaryAttributes(path, attributes) && !HasOtherNames(file) &&
                             !ReachedThroughLink(file, path);
    CloseHandle(file);
    return replaceable ? FileKind::Replaceable : text ? FileKind::Readable : FileKind::Unusable;
}

std::string ReadFileText(const std::wstring& path) {
    HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    const bool readable = ReadOpenFile(file, bytes);
    CloseHandle(file);
    return readable ? bytes : std::string();
}

bool ReplaceFileText(const std::wstring& path, const std::string& text) {
    MakeFolderOf(path);
    RemoveStaleNewFiles(path);
    const std::wstring fresh = NewFileFor(path, GetCurrentProcessId());
    if (WriteNewFile(fresh, text) && PutInPlace(fresh, path)) return true;
    DeleteFileW(LongPathForm(fresh).c_str());
    return false;
}
