/*
 * Chooses the read and write places separately, so a first save can move settings to the user's
 * file.
 */
#include "settings/settings_place.h"

SettingsPlaces ChooseSettingsPlaces(const SettingsPlaceProbe& probe) {
    if (probe.besideReplaceable || !probe.userFileKnown)
        return {SettingsPlace::Beside, SettingsPlace::Beside};
    return {probe.userFileExists ? SettingsPlace::User : SettingsPlace::Beside,
            SettingsPlace::User};
}
