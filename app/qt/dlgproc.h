// The main window's message handler: the one place where initialisation, size changes,
// destruction, commands and notifications are handled.
#pragma once

#include <cstdint>

#include "app/qt/messages.h"

class QWidget;

// Handles one message for the main window and returns 0 for every message.
int32_t DLGPROC(QWidget* window, int32_t message, uintptr_t wParam, intptr_t lParam);
