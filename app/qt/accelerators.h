// The six keyboard shortcuts of the main window.
#pragma once

// Attaches the shortcut table to the main window, replacing any table attached before.
void BUILDACCELERATORS();
