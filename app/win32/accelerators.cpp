// The accelerator table: the command table's accelerators, attached to the main window as a window
// property.
#include "app/win32/accelerators.h"

#include "app/command_table.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"

namespace {

constexpr const wchar_t* TableProperty = L"Tarnel.Accelerators";

// BUILDACCELERATORS copies flags and keys into ACCEL unchanged, so the portable constants must
// equal the Win32 ones.
static_assert(KeyAlone == FVIRTKEY && KeyWithCtrl == (FVIRTKEY | FCONTROL) &&
              KeyCtrlBit == FCONTROL);
static_assert(KeyF1 == VK_F1);

}  // namespace

void BUILDACCELERATORS() {
    ENTER_PROCEDURE("BUILDACCELERATORS");
    ACCEL entries[AcceleratorCount];
    int count = 0;
    for (const Accelerator& entry : AcceleratorTable())
        entries[count++] = {entry.flags, entry.key, entry.command};
    // Must come before SetPropW, which would replace the old handle under the same name and leave
    // its table undestroyed.
    DestroyAttachedAccelerators(MainWindow);
    HACCEL table = CreateAcceleratorTableW(entries, count);
    // If creation failed no property is set, and the message loop skips accelerator translation.
    if (table) SetPropW(MainWindow, TableProperty, table);
}

HACCEL AttachedAccelerators(HWND window) {
    return static_cast<HACCEL>(GetPropW(window, TableProperty));
}

void DestroyAttachedAccelerators(HWND window) {
    // RemovePropW detaches the handle as it returns it, so a repeated call finds null and does
    // nothing.
    if (HACCEL old = static_cast<HACCEL>(RemovePropW(window, TableProperty)))
        DestroyAcceleratorTable(old);
}
