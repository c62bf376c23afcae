// What DLGPROC does the same way on every platform: the life cycle of the main window
// (initialisation, size change, destruction) and its commands. Each platform's DLGPROC hands
// those messages here and keeps the notifications and whatever else only its platform sends.
#pragma once

#include <cstdint>

// The messages, numbered as the Windows interface numbers them.
inline constexpr int32_t MessageDestroy = 2;
inline constexpr int32_t MessageSize = 5;
inline constexpr int32_t MessageInitDialog = 272;
inline constexpr int32_t MessageCommand = 273;

// Handles one of those messages and returns true; false for any other message.
bool HandleLifeCycleOrCommand(int32_t message, uintptr_t wParam);
