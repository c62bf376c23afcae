// The six keyboard shortcuts of the main window.
#pragma once

#include <QString>

// Attaches the shortcut table to the main window, replacing any table attached before.
void BUILDACCELERATORS();

// The shortcut of a command as a menu shows it ("Ctrl-W", "F1"); empty when it has none.
QString AcceleratorText(int command);
