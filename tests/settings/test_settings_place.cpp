// Which settings file a run reads and which it writes.
#include <gtest/gtest.h>

#include "settings/settings_place.h"

TEST(SettingsPlace, BesideWhenReplaceableElseTheUsersFile) {
    using enum SettingsPlace;
    const struct {
        const char* name;
        SettingsPlaceProbe probe;
        SettingsPlace read, write;
    } rows[] = {
        {"replaceable, no user file known", {true, false, false}, Beside, Beside},
        {"replaceable, user file missing", {true, true, false}, Beside, Beside},
        {"replaceable, user file exists", {true, true, true}, Beside, Beside},
        {"not replaceable, no user file known", {false, false, false}, Beside, Beside},
        {"not replaceable, user file missing", {false, true, false}, Beside, User},
        {"not replaceable, user file exists", {false, true, true}, User, User},
        // A user file written after the file beside: saved there while it could not be replaced.
        {"replaceable again, user file newer", {true, true, true, true, true}, User, Beside},
        {"replaceable, user file older", {true, true, true, true, false}, Beside, Beside},
        {"replaceable, nothing beside, user file newer",
         {true, true, true, false, true},
         Beside,
         Beside},
        {"not replaceable, user file older", {false, true, true, true, false}, User, User},
        {"not replaceable, user file missing, beside",
         {false, true, false, true, true},
         Beside,
         User},
    };
    for (const auto& r : rows) {
        const SettingsPlaces places = ChooseSettingsPlaces(r.probe);
        EXPECT_EQ(places.read, r.read) << r.name;
        EXPECT_EQ(places.write, r.write) << r.name;
    }
}
