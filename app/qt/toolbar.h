// The toolbar along the top of the main window, its Settings popup menu and the Lock button state.
#pragma once

#include <QFont>

#include "app/platform_commands.h"

class QAction;
class QToolButton;

// Builds the toolbar with its nine items and the Settings popup menu; sets ToolbarHandle and
// SettingsMenu. Needs MainWindow.
void CREATETOOLBAR();

// Pops up the Settings menu directly below the Settings button, aligned with its left side, and
// returns once it has closed; does nothing while the button is opening it already. A chosen item
// posts its command to the main window.
void PopUpSettingsMenu();

// SetLockButtonState (app/platform_commands.h) shows LockSize on the Lock button.

// Gives the toolbar the full client width of the main window and the height its buttons need.
void LayOutToolbar();

// The width at which the toolbar shows all its items, none behind its overflow button.
int ToolbarFullWidth();

// The toolbar label font: Tahoma 10 points, regular, or the nearest sans face installed.
QFont ToolbarFont();

// The toolbar's action and button for a command, or nullptr.
QAction* ToolbarAction(int command);
QToolButton* ToolbarButton(int command);
