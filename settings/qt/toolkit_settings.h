// Keeping the toolkit's own user settings out of the user's folders.
#pragma once

// Sends Qt's own user settings (the "QtProject" file its colour and file dialogs write) to a place
// where no file can be made, for the rest of the run. Called once at start-up, before any dialog.
void KeepToolkitSettingsOut();
