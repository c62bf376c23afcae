// The six keyboard shortcuts of the main window.
#pragma once

#include <QKeySequence>

#include "app/command_table.h"
#include "app/platform_commands.h"

// BUILDACCELERATORS (app/platform_commands.h) attaches the command table's accelerators to the
// main window as window-wide shortcuts.

// An accelerator's key with its modifiers, as Qt names it.
QKeySequence KeySequence(const Accelerator& entry);
