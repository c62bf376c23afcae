// The settings file's name on Windows: the executable's path up to the last "." of its file name,
// then ".ini".
#include <gtest/gtest.h>

#include <string>

#include "settings/win32/settings_place.h"

TEST(SettingsName, BesideTheExecutableNamedAfterIt) {
    const std::wstring deep = L"C:\\" + std::wstring(300, L'd') + L"\\tarnel.exe";
    const struct {
        std::wstring exe, ini;
    } rows[] = {
        {L"C:\\Games\\tarnel.exe", L"C:\\Games\\tarnel.ini"},
        {L"C:\\Games\\maze.exe", L"C:\\Games\\maze.ini"},
        {L"C:\\t\\my.maze.exe", L"C:\\t\\my.maze.ini"},
        {L"C:\\t\\tarnel", L"C:\\t\\tarnel.ini"},
        {L"C:\\a.b\\tarnel", L"C:\\a.b\\tarnel.ini"},  // a dot in the folder is no extension
        {L"Z:/a.b/tarnel", L"Z:/a.b/tarnel.ini"},
        {deep, deep.substr(0, deep.size() - 4) + L".ini"},  // the whole path, not cut at 260
    };
    for (const auto& r : rows)
        EXPECT_TRUE(SettingsFileBeside(r.exe) == r.ini)
            << std::string(r.exe.begin(), r.exe.end()).substr(0, 60);
}
