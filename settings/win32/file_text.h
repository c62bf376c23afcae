// Reading the settings file's text safely and replacing it whole, on Windows.
#pragma once

#include <cstddef>
#include <string>

#include "settings/settings_place.h"
#include "settings/win32/long_path.h"

enum class FileKind {
    Missing,      // nothing at that path, nor perhaps its folder
    Replaceable,  // an ordinary, writable file of settings text with room for what a save adds
    Readable,     // settings text a save may not replace: read-only, reached through a link (a
                  // cloud file is no link), with a second name, or with less than
                  // SaveGrowthBound of room below MaxSettingsFileSize
    Unusable,     // no settings text: a folder, a device, a link loop, larger than
                  // MaxSettingsFileSize, UTF-16 or UTF-32
};

FileKind KindOfFile(const std::wstring& path);

// The file's bytes; empty when it is missing, not an ordinary file, larger than
// MaxSettingsFileSize, in UTF-16 or UTF-32.
std::string ReadFileText(const std::wstring& path);

// Writes text to a scratch file beside path, flushes it to the disk, marks it complete by its
// name and only then renames it over path in one step, so that path holds the old text or the
// new one, whole; the new file carries the old one's access rules and attributes. Every step is
// checked; on a failure the new file is removed and path is left as it was. Makes path's folder
// if missing. The files of writers that died in a save are removed first; a running writer's
// are left alone.
bool ReplaceFileText(const std::wstring& path, const std::string& text);
