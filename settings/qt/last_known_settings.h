// The settings as last known, for a run that ends without its window: when the display
// connection breaks, nothing can be asked of the window any more, so its normal frame is noted
// while it still can be.
#pragma once

#include <optional>

#include "settings/settings_keys.h"

class QWidget;

// The settings are loaded, the window (when there is one) placed at frame: from now on its outer
// frame is noted whenever it moves or changes size in its normal state (neither minimised nor
// maximised).
void NoteSettingsLoaded(QWidget* window, const StoredFrame& frame);

// Stores the settings with the last noted frame, asking nothing of the window or the display;
// nothing before the settings were loaded.
void StoreLastKnownSettings();

// What SETTINGS("save") does, with the frame given (none: the stored frame stays).
void StoreSettingsWithFrame(const std::optional<StoredFrame>& frame);
