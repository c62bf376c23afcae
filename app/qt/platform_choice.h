// Which of Qt's platforms the program asks for, from the desktop session it was started in.
#pragma once

#include <string>
#include <string_view>

// What the session's environment says (empty: not set).
struct DesktopSession {
    std::string_view qtPlatform;      // QT_QPA_PLATFORM: the user's own choice
    std::string_view sessionType;     // XDG_SESSION_TYPE
    std::string_view currentDesktop;  // XDG_CURRENT_DESKTOP, a colon-separated list
    std::string_view x11Display;      // DISPLAY
};

// The platforms to try, in order, as Qt's -platform option takes them ("xcb;wayland"), or empty
// for Qt's own choice. On GNOME's Wayland session the compositor draws no title bars for Wayland
// clients, so Qt would draw its own, unlike every other window there, and the window could not
// be placed; through Xwayland GNOME frames the window as all others and the stored place holds.
// A platform the user set is always followed, and other desktops keep Qt's choice.
std::string PlatformFor(const DesktopSession& session);

// The session of this process's environment.
DesktopSession ThisSession();
