// Which settings file a run reads and which it writes.
#include <gtest/gtest.h>

#include "settings/settings_place.h"

// A replaceable file beside the program is used for both reading and writing, even when a user
// file exists. Otherwise a known user path takes the write, but takes the read only once its file
// exists: until the first save there, settings still come from the file beside the program.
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
    };
    for (const auto& r : rows) {
        const SettingsPlaces places = ChooseSettingsPlaces(r.probe);
        EXPECT_EQ(places.read, r.read) << r.name;
        EXPECT_EQ(places.write, r.write) << r.name;
    }
}
