// The settings file on disk: what lies at its path, its text read in one bounded pass, and
// replacing it whole or not at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_place.h"

// What lies at a settings file's path.
struct SettingsFileState {
    bool exists = false;              // something lies at the path (or cannot be looked at)
    std::optional<std::string> text;  // the text of a regular file of at most
                                      // MaxSettingsFileSize bytes in a one-byte encoding
    bool replaceable = false;         // an atomic replace of the file is possible (its new file
                                      // can be made now), keeps every link to it and its owner,
                                      // and leaves room for what a save adds
};

// Looks at the file the path leads to (links followed as path_walk.h says) without ever
// blocking: only a regular file is opened, and it is read once.
// A file in UTF-16 or UTF-32 (IniForeignEncoding) is not read and not replaced.
SettingsFileState InspectSettingsFile(const std::string& path);

// Replaces the regular file the path leads to (or creates it) with text, every step relative to
// the folder found: a new file written in full and flushed to the disk beside it is renamed over
// the old one, keeping the old one's owner, group, mode, access control list and user extended
// attributes (file_access.h says what happens where these cannot be copied). False, with the
// old file left as it was, when any step fails (the owner cannot be kept, say). Temporary files
// that writers killed during a save left there are removed first.
bool ReplaceFileAtomically(const std::string& path, std::string_view text);
