#include "settings/win32/module_path.h"

#include <windows.h>

std::wstring ModulePath() {
    // GetModuleFileNameW cuts a path that does not fit; a larger buffer is tried until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}
