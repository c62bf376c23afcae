// The messages the main window's handler receives, numbered and packed as the Windows interface
// numbers and packs them.
#pragma once

#include <cstdint>

#include "app/dlgproc.h"

class QWidget;

// Messages, numbered as the Windows interface numbers them.
inline constexpr int32_t WM_DESTROY = MessageDestroy;
inline constexpr int32_t WM_SIZE = MessageSize;
inline constexpr int32_t WM_NOTIFY = 78;
inline constexpr int32_t WM_INITDIALOG = MessageInitDialog;
inline constexpr int32_t WM_COMMAND = MessageCommand;

// WM_SIZE wParam values.
inline constexpr uintptr_t SIZE_RESTORED = 0;
inline constexpr uintptr_t SIZE_MINIMIZED = 1;
inline constexpr uintptr_t SIZE_MAXIMIZED = 2;

// WM_SIZE lParam: client width in the low 16 bits, height in the high 16 bits.
inline constexpr intptr_t MakeSizeParam(int width, int height) {
    return static_cast<intptr_t>((static_cast<uint32_t>(height) & 0xFFFF) << 16 |
                                 (static_cast<uint32_t>(width) & 0xFFFF));
}

// WM_COMMAND wParam: the command in the low 16 bits, 1 in the high 16 bits for an accelerator.
inline constexpr uintptr_t MakeCommandParam(int command, bool fromAccelerator) {
    return (fromAccelerator ? uintptr_t{1} << 16 : 0) | (static_cast<uintptr_t>(command) & 0xFFFF);
}

// The record that a WM_NOTIFY lParam points at begins with this header.
struct NotifyHeader {
    QWidget* from;    // the sender's window
    intptr_t idFrom;  // the sender's control identifier
    int32_t code;     // the notification code
};

// The toolbar's drop-down notification: the arrow part of a split button was pressed.
inline constexpr int32_t TBN_DROPDOWN = -710;
struct ToolbarNotify {
    NotifyHeader header;
    int32_t item;  // the pressed button's command
};
