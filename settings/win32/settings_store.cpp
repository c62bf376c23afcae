#include "settings/win32/settings_store.h"

#include "settings/win32/file_text.h"

bool StoreSettingsText(const SettingsPaths& paths, const std::function<void(std::string&)>& edit) {
    std::string text = ReadFileText(paths.read);
    edit(text);
    // The save's own new file shows whether the folder takes files after all.
    if (ReplaceFileText(paths.write, text)) return true;
    return !paths.fallback.empty() && ReplaceFileText(paths.fallback, text);
}
