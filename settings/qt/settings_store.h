// Loading from and storing into the settings file the shared place rule chooses, from what lies
// at both places on a POSIX file system.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "settings/qt/file_store.h"
#include "settings/settings_place.h"

// The two places a settings file may lie.
struct SettingsPaths {
    std::string beside;   // beside the executable, named after it; empty when not found
    std::string perUser;  // the same name in the user's configuration folder; empty when unknown
};

// The file read and the file written; nothing where there is none.
struct SettingsFiles {
    std::optional<SettingsPlace> read;
    std::optional<SettingsPlace> write;
};

// The place rule (ChooseSettingsPlaces) on what lies at both places: the file beside the program
// can be replaced when it is missing or a regular, writable, singly linked file of the user's own
// (root: of anyone), of bounded size and in a one-byte encoding, in a folder where the user can
// make the new file now (a link's target counts). The per-user file
// is read once it holds text: an entry there that holds none (a folder, a FIFO, a link loop, a
// file in UTF-16) leaves the file beside the program to be read. Where the file beside the
// program can be replaced, the per-user file is read only when both hold text and it was
// modified after the other (perUserNewer): saved there while the file beside could not be. A
// file holding no text that can be read gives nothing to read; one that cannot be replaced
// atomically is not written.
SettingsFiles ChooseSettingsFiles(const SettingsFileState& beside, const SettingsFileState& perUser,
                                  bool perUserKnown = true, bool perUserNewer = false);

// The text the settings are loaded from now; empty when there is none.
std::string SettingsTextToLoad(const SettingsPaths& paths);

// Edits the chosen file's text and writes it back whole, or writes nothing; makes the per-user
// folder when that file is the one written. False when nothing was written.
bool StoreSettingsText(const SettingsPaths& paths, const std::function<void(std::string&)>& edit);
