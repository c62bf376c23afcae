// The guard around every call of the main window's handler: a run-time error is reported in a
// message box, after which the program goes on (OK) or ends at once with exit code 255 (Cancel).
#pragma once

#include <windows.h>

#include <cstdint>

// DLGPROC inside the guard; the error never leaves it.
int32_t GuardedDLGPROC(HWND window, int32_t message, WPARAM wParam, LPARAM lParam);

// The start-up procedure inside the same guard: making the window and its controls can run out
// of memory too (the graphic control's first picture).
void GuardedStartUp(void (*startUp)());

// The exit code after Cancel in the message box.
inline constexpr int UntrappedErrorExitCode = 255;
