// The platform asked of Qt for each kind of desktop session.
#include <gtest/gtest.h>

#include "app/qt/platform_choice.h"

namespace {

// Runs PlatformFor over a table of desktop sessions and compares each answer with the platform
// list beside it, where an empty string means that no platform is asked for.
struct Case {
    const char* what;
    DesktopSession session;
    const char* platform;
};

// Each row that expects an empty string differs from the first row in a single field, so a failure
// points at the condition that field feeds.
const Case Cases[] = {
    {"GNOME on Wayland: Xwayland, then Wayland", {"", "wayland", "GNOME", ":0"}, "xcb;wayland"},
    {"Ubuntu's GNOME", {"", "wayland", "ubuntu:GNOME", ":0"}, "xcb;wayland"},
    {"GNOME Classic", {"", "wayland", "GNOME-Classic:GNOME", ":1"}, "xcb;wayland"},
    {"names in other letter case", {"", "Wayland", "gnome", ":0"}, "xcb;wayland"},
    {"the user's own choice", {"wayland", "wayland", "GNOME", ":0"}, ""},
    {"the user's own xcb", {"xcb", "wayland", "GNOME", ":0"}, ""},
    {"no Xwayland", {"", "wayland", "GNOME", ""}, ""},
    {"GNOME on X11", {"", "x11", "GNOME", ":0"}, ""},
    {"no session type", {"", "", "GNOME", ":0"}, ""},
    {"KDE on Wayland: its compositor draws title bars", {"", "wayland", "KDE", ":0"}, ""},
    {"a name that only contains GNOME", {"", "wayland", "NOTGNOME:GNOMEish", ":0"}, ""},
    {"no desktop", {"", "wayland", "", ":0"}, ""},
};

// EXPECT_EQ lets the loop go on after a mismatch.
TEST(PlatformChoice, FollowsTheSession) {
    for (const Case& c : Cases)
        EXPECT_EQ(PlatformFor(c.session), c.platform) << c.what;
}

}  // namespace
