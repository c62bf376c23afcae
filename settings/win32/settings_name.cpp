// The settings file's name beside the executable: a pure computation on the path.
#include "settings/win32/settings_place.h"

std::wstring SettingsFileBeside(const std::wstring& executablePath) {
    const size_t nameStart = executablePath.find_last_of(L"\\/") + 1;
    const size_t dot = executablePath.rfind(L'.');
    const bool hasExtension = dot != std::wstring::npos && dot >= nameStart;
    return executablePath.substr(0, hasExtension ? dot : executablePath.size()) + L".ini";
}
