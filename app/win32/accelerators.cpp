// The accelerator table: one table, attached to the main window as a window property.
#include "app/win32/accelerators.h"

#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"

namespace {

constexpr const wchar_t* TableProperty = L"Tarnel.Accelerators";

struct Accelerator {
    BYTE flags;  // FVIRTKEY: the key alone; FVIRTKEY | FCONTROL: with Ctrl only
    WORD key;
    WORD command;
};

constexpr Accelerator Accelerators[] = {
    {FVIRTKEY, VK_F1, ID_HELP},
    {FVIRTKEY | FCONTROL, 'N', ID_NEW},
    {FVIRTKEY | FCONTROL, 'C', ID_COPY},
    {FVIRTKEY | FCONTROL, 'P', ID_PRINT},
    {FVIRTKEY | FCONTROL, 'L', ID_LOCKKEY},
    {FVIRTKEY | FCONTROL, 'W', ID_BORDER},
};

}  // namespace

void BUILDACCELERATORS() {
    ENTER_PROCEDURE("BUILDACCELERATORS");
    ACCEL entries[std::size(Accelerators)];
    for (size_t i = 0; i < std::size(Accelerators); ++i)
        entries[i] = {Accelerators[i].flags, Accelerators[i].key, Accelerators[i].command};
    DestroyAttachedAccelerators(MainWindow);
    HACCEL table = CreateAcceleratorTableW(entries, int(std::size(entries)));
    if (table) SetPropW(MainWindow, TableProperty, table);
}

HACCEL AttachedAccelerators(HWND window) {
    return static_cast<HACCEL>(GetPropW(window, TableProperty));
}

void DestroyAttachedAccelerators(HWND window) {
    if (HACCEL old = static_cast<HACCEL>(RemovePropW(window, TableProperty)))
        DestroyAcceleratorTable(old);
}
