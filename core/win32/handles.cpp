#include "core/win32/handles.h"

HWND MainWindow = nullptr;
HWND ToolbarHandle = nullptr;
HMENU SettingsMenu = nullptr;
HFONT FontHandle = nullptr;
int32_t WindowDpi = 96;
