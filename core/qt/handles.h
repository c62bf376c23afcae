// Process-wide handles of the main window and its toolbar, menu and font.
#pragma once

class QFont;
class QWidget;
class QToolBar;
class QMenu;

extern QWidget* MainWindow;      // set once by the main routine
extern QToolBar* ToolbarHandle;  // set by CREATETOOLBAR
extern QMenu* SettingsMenu;      // set by CREATETOOLBAR
extern QFont* FontHandle;        // toolbar label font, made once during initialisation
