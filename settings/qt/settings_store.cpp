// Choosing the settings file, then loading from and storing into it.
#include "settings/qt/settings_store.h"

#include <sys/stat.h>

#include "settings/qt/path_walk.h"
#include "settings/settings_keys.h"

namespace {

const SettingsFileState& At(SettingsPlace place, const SettingsFileState& beside,
                            const SettingsFileState& perUser) {
    return place == SettingsPlace::User ? perUser : beside;
}

const std::string& PathOf(SettingsPlace place, const SettingsPaths& paths) {
    return place == SettingsPlace::User ? paths.perUser : paths.beside;
}

// A path that could not be found is no place: nothing is read there and nothing written.
SettingsFileState Inspect(const std::string& path) {
    return path.empty() ? SettingsFileState{} : InspectSettingsFile(path);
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

// True when the file at later was last modified after the one at earlier (links followed).
bool ModifiedAfter(const std::string& later, const std::string& earlier) {
    struct stat a, b;
    if (stat(later.c_str(), &a) != 0 || stat(earlier.c_str(), &b) != 0) return false;
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// For a save the per-user folder is made first where the file beside the program cannot be
// used, so that a first save can create the file.
Located Locate(const SettingsPaths& paths, bool forSave) {
    Located located;
    located.beside = Inspect(paths.beside);
    if (!located.beside.replaceable && forSave && !paths.perUser.empty())
        MakeFolderOf(paths.perUser);
    located.perUser = Inspect(paths.perUser);
    const bool perUserNewer =
        located.beside.text && located.perUser.text && ModifiedAfter(paths.perUser, paths.beside);
    located.files =
        ChooseSettingsFiles(located.beside, located.perUser, !paths.perUser.empty(), perUserNewer);
    return located;
}

// Writes the edited text whole into the file at place. Settings that move into the other file
// leave room there for every later save: a large file beside the program is not copied whole into
// the per-user file (its lines that do not fit stay beside it).
bool StoreInto(const SettingsPaths& paths, SettingsPlace place,
               const std::optional<SettingsPlace>& read, std::string text) {
    if (read && *read != place) text = SettingsTextWithRoom(std::move(text));
    if (text.size() > MaxSettingsFileSize) return false;
    return ReplaceFileAtomically(PathOf(place, paths), text);
}

}  // namespace

SettingsFiles ChooseSettingsFiles(const SettingsFileState& beside, const SettingsFileState& perUser,
                                  bool perUserKnown, bool perUserNewer) {
    const SettingsPlaces places =
        ChooseSettingsPlaces({beside.replaceable, perUserKnown, perUser.text.has_value(),
                              beside.text.has_value(), perUserNewer});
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
    const SettingsPlace written = *located.files.write;
    std::string text = located.Text();
    edit(text);
    if (StoreInto(paths, written, located.files.read, text)) return true;
    // A save the file beside the program could not take after all (a full disk, a file system
    // that changed under it) goes to the per-user file, which the next start reads as the newer.
    if (written != SettingsPlace::Beside || paths.perUser.empty()) return false;
    MakeFolderOf(paths.perUser);
    if (!Inspect(paths.perUser).replaceable) return false;
    return StoreInto(paths, SettingsPlace::User, located.files.read, std::move(text));
}
