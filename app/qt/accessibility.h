// What assistive tools are told where Qt's own accessible interfaces fall short.
#pragma once

// Installs the accessible interfaces of the Settings button (a press action that exchanges the
// colours beside the one that opens its menu) and of menu items with a shortcut column (named by
// their text before the TAB, the shortcut text as their accelerator). Called once the toolbar and
// its menu are built.
void InstallAccessibility();
