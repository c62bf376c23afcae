// Storing the settings text into the place chosen for it.
#pragma once

#include <functional>
#include <string>

#include "settings/win32/settings_place.h"

// The text of the file read, edited, put whole into the file written, or, where that file
// refuses it, into the fallback. False when no file took it.
bool StoreSettingsText(const SettingsPaths& paths, const std::function<void(std::string&)>& edit);
