/*
 * Keeps one handler pointer for the whole process and calls it directly, so a message is handled
 * before SendToMainWindow returns.
 */
#include "app/qt/send_message.h"

#include "core/qt/handles.h"

namespace {

WindowHandler Handler = nullptr;

}  // namespace

void AttachWindowHandler(WindowHandler handler) {
    Handler = handler;
}

bool WindowHandlerAttached() {
    return Handler != nullptr;
}

void SendToMainWindow(int32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!Handler || !MainWindow) return;
    Handler(MainWindow, message, wParam, lParam);
}
