// File paths in the form Windows' file calls take however long the path is.
#pragma once

#include <string>

// The path in the form that file calls take beyond 260 characters ("\\?\C:\..." or
// "\\?\UNC\server\..."); a relative or already prefixed path stays as it is.
std::wstring LongPathForm(const std::wstring& path);
