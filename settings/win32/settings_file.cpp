// SETTINGS on Windows: loading the settings file into the process-wide values and the main
// window, and storing them back in one atomic replace.
#include "settings/settings_file.h"

#include <windows.h>

#include <optional>
#include <string>

#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "maze/fit.h"
#include "settings/ini_text.h"
#include "settings/loaded_values.h"
#include "settings/settings_keys.h"
#include "settings/win32/file_text.h"
#include "settings/win32/reachable_frame.h"
#include "settings/win32/settings_place.h"
#include "settings/win32/settings_store.h"

namespace {

// The window's outer frame when it is neither minimised nor maximised; nothing otherwise.
std::optional<StoredFrame> FrameToStore() {
    if (!MainWindow || IsIconic(MainWindow) || IsZoomed(MainWindow)) return std::nullopt;
    RECT frame{};
    if (!GetWindowRect(MainWindow, &frame)) return std::nullopt;
    return StoredFrame{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

// The outer frame's top-left corner first, then its size, each without touching the other.
void PlaceWindow(const RECT& frame) {
    if (!MainWindow) return;
    constexpr UINT Keep = SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(MainWindow, nullptr, frame.left, frame.top, 0, 0, Keep | SWP_NOSIZE);
    SetWindowPos(MainWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 Keep | SWP_NOMOVE);
}

// A size the file holds is the window's own, in the pixels of the resolution it was closed at;
// the default size, for a file without one, is given in pixels at 96 dpi.
StoredFrame WithScaledDefaultSize(StoredFrame frame, std::string_view text) {
    if (!IniReadValue(text, SettingsSection, "Width"))
        frame.width = ScaledToDpi(frame.width, WindowDpi);
    if (!IniReadValue(text, SettingsSection, "Height"))
        frame.height = ScaledToDpi(frame.height, WindowDpi);
    return frame;
}

void LoadSettings() {
    const std::string text = ReadFileText(CurrentSettingsPaths().read);
    const StoredFrame stored = WithScaledDefaultSize(ReadSettingsText(text), text);
    MakeLoadedValuesUsable();
    PlaceWindow(ReachableFrameOnMonitors(stored));
}

// Every other line of the file keeps its bytes; a file that cannot be written loses the values.
void StoreSettings() {
    const std::optional<StoredFrame> frame = FrameToStore();
    StoreSettingsText(CurrentSettingsPaths(), [&](std::string& text) {
        WriteSettingsText(text, frame, "\r\n");  // a new file in Windows' line ends
    });
}

}  // namespace

void SETTINGS(std::string_view task) {
    ENTER_PROCEDURE("SETTINGS");
    if (task == "get") LoadSettings();
    if (task == "save") StoreSettings();
}
