/*
 * Adds the prefix by path shape: "\\server\share" loses its two leading backslashes and becomes
 * "\\?\UNC\server\share".
 */
#include "settings/win32/long_path.h"

std::wstring LongPathForm(const std::wstring& path) {
    if (path.rfind(L"\\\\?\\", 0) == 0) return path;
    if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/'))
        return L"\\\\?\\" + path;
    if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}
