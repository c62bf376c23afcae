// Messages to the main window: they reach its handler once one is attached, as a window system
// delivers them to a window's procedure. Callers need not know which handler that is.
#pragma once

#include <cstdint>

class QWidget;

using WindowHandler = int32_t (*)(QWidget* window, int32_t message, uintptr_t wParam,
                                  intptr_t lParam);

// Makes handler the main window's handler; nullptr detaches it.
void AttachWindowHandler(WindowHandler handler);
bool WindowHandlerAttached();

// Delivers a message to the attached handler with MainWindow; without one it is dropped.
void SendToMainWindow(int32_t message, uintptr_t wParam, intptr_t lParam);
