// Taking up what a save killed before its end left, so that a start never falls back to the
// defaults while a whole settings file lies beside the missing one.
#pragma once

#include <string>

// The file to read for path: path itself when anything lies there. Where nothing does, what a
// writer that died in its save left: its complete new file, or the old file a two-step replace
// (ReplaceFileW, which parks it as rfXXXX.tmp in the folder) left, given path's name where the
// folder allows; path when nothing was left.
std::wstring SettingsFileToRead(const std::wstring& path);
