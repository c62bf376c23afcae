// Choosing the settings file, then loading from and storing into it.
#include "settings/qt/settings_store.h"

#include <filesystem>
#include <system_error>

namespace {

const SettingsFileState& At(SettingsPlace place, const SettingsFileState& beside,
                            const SettingsFileState& perUser) {
    return place == SettingsPlace::User ? perUser : beside;
}

struct Located {
    SettingsFileState beside;
    SettingsFileState perUser;
    SettingsFiles files;

    const SettingsFileState& State(SettingsPlace place) const { return At(place, beside, perUser); }
    std::string Text() const {
        if (!files.read) return {};
        return State(*files.read).text.value_or(std::string());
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
    located.files = ChooseSettingsFiles(located.beside, located.perUser);
    return located;
}

}  // namespace

SettingsFiles ChooseSettingsFiles(const SettingsFileState& beside,
                                  const SettingsFileState& perUser) {
    const SettingsPlaces places = ChooseSettingsPlaces({beside.replaceable, true, perUser.exists});
    SettingsFiles files;
    if (At(places.read, beside, perUser).text) files.read = places.read;
    if (At(places.write, beside, perUser).replaceable) files.write = places.write;
    return files;
}

std::string SettingsTextToLoad(const SettingsPaths& paths) {
    return Locate(paths, false).Text();
}

bool StoreSettingsText(const SettingsPaths& paths, const std::function<void(std::string&)>& edit) {
    const Located located = Locate(paths, true);
    if (!located.files.write) return false;
    std::string text = located.Text();
    edit(text);
    // A file grown past the bound would no longer be read.
    if (text.size() > MaxSettingsFileSize) return false;
    return ReplaceFileAtomically(located.State(*located.files.write).target, text);
}
