// A folder of the test's own in the temporary folder.
#pragma once

#include <windows.h>

#include <string>

// The temporary folder's path followed by prefix and the process id; empty when Windows gives
// no temporary folder. Nothing is made.
inline std::wstring TestFolderPath(const wchar_t* prefix) {
    wchar_t temp[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, temp) == 0) return {};
    return std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId());
}
