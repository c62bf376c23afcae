#include "settings/win32/file_text.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "settings/ini_text.h"
#include "settings/win32/file_links.h"
#include "settings/win32/file_security.h"
#include "settings/win32/writer_files.h"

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

// Writes text into a scratch file beside path, flushes it and marks it complete by its name, then
// gives it path's name in one rename and flushes that too. The writer holds the file to the end,
// so no other writer's sweep removes it meanwhile; on a failure it is removed.
bool WriteAndPutInPlace(const std::wstring& path, const std::string& text) {
    std::wstring scratch;
    HANDLE file = CreateScratchFile(path, scratch);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool done = WriteAll(file, text) && FlushFileBuffers(file) &&
                      CarryOverSecurity(path, file, scratch) &&
                      RenameOpenFile(file, CompleteFileFor(scratch), false) &&
                      RenameOpenFile(file, path, true) && FlushFileBuffers(file);
    if (!done) DeleteOpenFile(file);
    CloseHandle(file);
    return done;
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
    RemoveDeadWritersFiles(path);
    return WriteAndPutInPlace(path, text);
}
