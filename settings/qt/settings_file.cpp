// SETTINGS: loading the settings file into the process-wide values and the main window, and
// storing them back in one atomic write.
#include "settings/settings_file.h"

#include <QWidget>
#include <optional>
#include <string>

#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "settings/loaded_values.h"
#include "settings/qt/last_known_settings.h"
#include "settings/qt/reachable_frame.h"
#include "settings/qt/settings_path.h"
#include "settings/qt/settings_store.h"
#include "settings/qt/window_placement.h"
#include "settings/settings_keys.h"

namespace {

// The window's frame when it is in its normal state, to be stored; nothing otherwise.
std::optional<StoredFrame> FrameToStore() {
    if (!MainWindow || MainWindow->isMinimized() || MainWindow->isMaximized()) return std::nullopt;
    const QRect frame = OuterFrame(MainWindow);
    return StoredFrame{frame.left(), frame.top(), frame.width(), frame.height()};
}

void LoadSettings() {
    const StoredFrame stored = ReadSettingsText(SettingsTextToLoad(CurrentSettingsPaths()));
    MakeLoadedValuesUsable();
    RequestedFrame =
        ReachableFrameOnScreens(stored, MainWindow ? MainWindow->minimumSize() : QSize());
    PlaceWindowFrame(MainWindow, RequestedFrame);
    const QRect placed = RequestedFrame;
    NoteSettingsLoaded(MainWindow, {placed.left(), placed.top(), placed.width(), placed.height()});
}

}  // namespace

// A file that cannot be written loses the values silently: the program is closing.
void StoreSettingsWithFrame(const std::optional<StoredFrame>& frame) {
    StoreSettingsText(CurrentSettingsPaths(),
                      [&](std::string& text) { WriteSettingsText(text, frame); });
}

void SETTINGS(std::string_view task) {
    ENTER_PROCEDURE("SETTINGS");
    if (task == "get") LoadSettings();
    if (task == "save") StoreSettingsWithFrame(FrameToStore());
}
