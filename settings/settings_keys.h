// The keys of the settings file's section "All": one table that both loading and storing walk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view SettingsSection = "All";

// The main window's outer frame as the file holds it; it lives in the window, not in a variable.
struct StoredFrame {
    int32_t left = 100;
    int32_t top = 100;
    int32_t width = 490;
    int32_t height = 350;
    bool operator==(const StoredFrame&) const = default;
};

inline constexpr StoredFrame DefaultFrame{};

// Reads every key of the file text into its variable, stored as converted, in one pass over the
// text; returns the frame.
StoredFrame ReadSettingsText(std::string_view text);

// Writes every key into the file text in one pass; the four frame keys only when a frame is given.
// A text with no line end yet takes newLineEnd.
void WriteSettingsText(std::string& text, const std::optional<StoredFrame>& frame,
                       std::string_view newLineEnd = "\n");

// The text for a file that takes the settings over from another one (the per-user file after the
// file beside the program), as WriteSettingsText left it: the text itself where it leaves every
// later save room below MaxSettingsFileSize (a file with less room would take no save); otherwise
// the section's header and key lines with as many of the other lines as leave that room.
std::string SettingsTextWithRoom(std::string text);
