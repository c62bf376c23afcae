/*
 * Takes a snapshot of four environment variables and tests it; the first failed test returns an
 * empty string. The snapshot's views point into the environment itself, so it must not be changed
 * while they are in use.
 */
#include "app/qt/platform_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    // Given both ends, equal compares lengths too: "GNOME" does not match "GNOME-Classic".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// True when one of the colon-separated names of desktops is name ("ubuntu:GNOME" names GNOME).
bool NamesDesktop(std::string_view desktops, std::string_view name) {
    while (!desktops.empty()) {
        const size_t colon = desktops.find(':');
        // Without a colon, npos makes substr take the whole rest, so the last name is tested too.
        if (SameLetters(desktops.substr(0, colon), name)) return true;
        if (colon == std::string_view::npos) break;
        desktops.remove_prefix(colon + 1);
    }
    return false;
}

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string PlatformFor(const DesktopSession& session) {
    // An empty DISPLAY means no X server for xcb to reach.
    if (!session.qtPlatform.empty() || session.x11Display.empty()) return {};
    if (!SameLetters(session.sessionType, "wayland")) return {};
    if (!NamesDesktop(session.currentDesktop, "GNOME")) return {};
    return "xcb;wayland";  // Wayland still, should Xwayland refuse the connection
}

DesktopSession ThisSession() {
    return {Variable("QT_QPA_PLATFORM"), Variable("XDG_SESSION_TYPE"),
            Variable("XDG_CURRENT_DESKTOP"), Variable("DISPLAY")};
}
