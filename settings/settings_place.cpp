#include "settings/settings_place.h"

SettingsPlaces ChooseSettingsPlaces(const SettingsPlaceProbe& probe) {
    if (probe.besideReplaceable || !probe.userFileKnown) {
        const bool userNewer = probe.userFileKnown && probe.userFileExists &&
                               probe.besideFileExists && probe.userFileNewer;
        return {userNewer ? SettingsPlace::User : SettingsPlace::Beside, SettingsPlace::Beside};
    }
    return {probe.userFileExists ? SettingsPlace::User : SettingsPlace::Beside,
            SettingsPlace::User};
}
