// What the portable parts of the main window (the command dispatch and DLGPROC's shared part)
// ask of the platform's main window; each platform's app folder defines these.
#pragma once

// Shows LockSize on the Lock button (checked when its lowest bit is set) without sending a command.
void SetLockButtonState();

// Opens the online help page in the default browser; a failure is not reported.
void OpenHelpPage();

// Builds the accelerator table from the command table and attaches it to the main window,
// replacing any table attached before.
void BUILDACCELERATORS();

// Gives the toolbar its label font (FontHandle, made here), after which the toolbar lays itself
// out again and the window keeps the width that needs.
void SetUpToolbarFont();

// Makes the main window's graphic control the drawing target, deferred.
void AttachGraphicControl();
