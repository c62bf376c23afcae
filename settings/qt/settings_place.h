// Which settings file is read and which is written: the file beside the program where it can be
// replaced atomically, otherwise the per-user file.
#pragma once

#include <functional>
#include <string>

#include "settings/qt/file_store.h"

// The two places a settings file may lie.
struct SettingsPaths {
    std::string beside;   // beside the executable, named after it
    std::string perUser;  // the same name in the user's configuration folder
};

enum class SettingsFile { None, Beside, PerUser };

struct SettingsPlace {
    SettingsFile read;
    SettingsFile write;
};

// The file beside the program is read and written whenever it can be replaced atomically. Where
// it cannot (a folder or file the user may not write, a hard-linked file, a FIFO, a device, a
// file too large or in another encoding), the per-user file is written instead and, once it
// exists, read in preference; until then the file beside the program gives the first values.
SettingsPlace ChooseSettingsPlace(const SettingsFileState& beside,
                                  const SettingsFileState& perUser);

// The text the settings are loaded from now; empty when there is none.
std::string SettingsTextToLoad(const SettingsPaths& paths);

// Edits the chosen file's text and writes it back whole, or writes nothing; makes the per-user
// folder when that file is the one written. False when nothing was written.
bool StoreSettingsText(const SettingsPaths& paths, const std::function<void(std::string&)>& edit);
