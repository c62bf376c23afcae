// SELECTCOLOR on Windows: the colour dialog in its compact form on the given colour, with the
// sixteen shared custom colours, placed 200 pixels right of and below the owner's frame.
#include "settings/select_color.h"

#include <windows.h>

#include <commdlg.h>

#include <array>

#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "settings/colors.h"

namespace {

constexpr int DialogOffset = 200;
bool OkPressed = false;

// Moves the dialog when it starts and notes OK; every message then gets the default handling.
UINT_PTR CALLBACK ColorDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* choice = reinterpret_cast<const CHOOSECOLORA*>(lParam);
        RECT owner{};
        if (choice && GetWindowRect(choice->hwndOwner, &owner))
            SetWindowPos(dialog, nullptr, owner.left + DialogOffset, owner.top + DialogOffset, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        SetForegroundWindow(dialog);
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) OkPressed = true;
    return 0;
}

// The dialog sees the low 24 bits of each custom colour; only a colour the user changed is
// written back, so an untouched stored value stays exactly as it was.
void TakeChangedCustomColors(const std::array<COLORREF, 16>& shown,
                             const std::array<COLORREF, 16>& after) {
    for (size_t i = 0; i < CustomColors.size(); ++i)
        if (after[i] != shown[i]) CustomColors[i] = int32_t(after[i]);
}

// The colour confirmed with OK, or -1 in every other case.
int32_t ColorFromDialog(HWND owner, int32_t initial) {
    std::array<COLORREF, 16> shown{};
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = COLORREF(CustomColors[i]) & 0xFFFFFF;
    std::array<COLORREF, 16> edited = shown;
    CHOOSECOLORA choice{};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = owner;
    choice.rgbResult = COLORREF(initial);
    choice.lpCustColors = edited.data();
    choice.Flags = CC_RGBINIT | CC_ENABLEHOOK;
    choice.lpfnHook = ColorDialogHook;
    OkPressed = false;
    const bool chosen = ChooseColorA(&choice) != 0;
    TakeChangedCustomColors(shown, edited);
    return chosen && OkPressed ? int32_t(choice.rgbResult & 0xFFFFFF) : -1;
}

}  // namespace

int32_t SELECTCOLOR(const int32_t& color) {
    ENTER_PROCEDURE("SELECTCOLOR");
    const int32_t chosen = ColorFromDialog(MainWindow, color & 0xFFFFFF);
    return chosen == -1 ? color : chosen;
}
