#include "settings/win32/save_probe.h"

#include <windows.h>

#include "settings/win32/long_path.h"
#include "settings/win32/writer_files.h"

namespace {

// The file at path opened as the rename over it opens it; true where there is none.
bool OldFileTakesRename(const std::wstring& path) {
    HANDLE file = CreateFileW(LongPathForm(path).c_str(), GENERIC_WRITE | DELETE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    CloseHandle(file);
    return true;
}

}  // namespace

bool SaveCanReplace(const std::wstring& path) {
    std::wstring scratch;
    // The save's own scratch file, removed as it is closed (by the system, should this process
    // be killed first; the next save's sweep removes it too).
    HANDLE file = CreateScratchFile(path, scratch, true);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return OldFileTakesRename(path);
}
