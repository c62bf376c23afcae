/*
 * Holds the single definitions behind the extern pointers, null until assigned.
 */
#include "core/qt/handles.h"

QWidget* MainWindow = nullptr;
QToolBar* ToolbarHandle = nullptr;
QMenu* SettingsMenu = nullptr;
QFont* FontHandle = nullptr;
