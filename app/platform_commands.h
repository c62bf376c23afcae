// What the command dispatch asks of the platform's main window; each platform's app folder
// defines these.
#pragma once

// Shows LockSize on the Lock button (checked when its lowest bit is set) without sending a command.
void SetLockButtonState();

// Opens the online help page in the default browser; a failure is not reported.
void OpenHelpPage();
