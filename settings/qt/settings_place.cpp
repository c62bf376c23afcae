// Choosing the settings file, then loading from and storing into it.
#include "settings/qt/settings_place.h"

#include <filesystem>
#include <system_error>

namespace {

struct Located {
    SettingsFileState beside;
    SettingsFileState perUser;
    SettingsPlace place;

    const SettingsFileState& State(SettingsFile file) const {
        return file == SettingsFile::PerUser ? perUser : beside;
    }
    std::string Text() const {
        if (place.read == SettingsFile::None) return {};
        return State(place.read).text.value_or(std::string());
    }
};

// The per-user file is looked at only when the file beside the program cannot be used; for a
// save its folder is made first, so that a first save can create the file.
Located Locate(const SettingsPaths& paths, bool forSave) {
    Located located;
    located.beside = InspectSettingsFile(paths.beside);
    if (!located.beside.replaceable) {
        if (forSave) {
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(paths.perUser).parent_path(),
                                                ignored);
        }
        located.perUser = InspectSettingsFile(paths.perUser);
    }
    located.place = ChooseSettingsPlace(located.beside, located.perUser);
    return located;
}

}  // namespace

SettingsPlace ChooseSettingsPlace(const SettingsFileState& beside,
                                  const SettingsFileState& perUser) {
    if (beside.replaceable) return {SettingsFile::Beside, SettingsFile::Beside};
    const SettingsFile write = perUser.replaceable ? SettingsFile::PerUser : SettingsFile::None;
    if (perUser.exists) return {perUser.text ? SettingsFile::PerUser : SettingsFile::None, write};
    return {beside.text ? SettingsFile::Beside : SettingsFile::None, write};
}

std::string SettingsTextToLoad(const SettingsPaths& paths) {
    return Locate(paths, false).Text();
}

bool StoreSettingsText(const SettingsPaths& paths, const std::function<void(std::string&)>& edit) {
    const Located located = Locate(paths, true);
    if (located.place.write == SettingsFile::None) return false;
    std::string text = located.Text();
    edit(text);
    // A file grown past the bound would no longer be read.
    if (text.size() > MaxSettingsFileSize) return false;
    return ReplaceFileAtomically(located.State(located.place.write).target, text);
}
