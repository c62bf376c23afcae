// The six keyboard shortcuts of the main window.
#pragma once

#include <QKeySequence>

#include "app/command_table.h"

// Attaches the command table's accelerators to the main window as window-wide shortcuts,
// replacing any attached before.
void BUILDACCELERATORS();

// An accelerator's key with its modifiers, as Qt names it.
QKeySequence KeySequence(const Accelerator& entry);
