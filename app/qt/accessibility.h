// What assistive tools are told where Qt's own accessible interfaces fall short.
#pragma once

// Installs the accessible interfaces of the main window, its toolbar, buttons, menu and maze
// area. Called once the toolbar and its menu are built.
void InstallAccessibility();

// From now on every change of the maze, its lock, colours or cell size and of the caption is
// announced to screen readers. Called once the window is open and its first maze drawn: what
// it shows then is read with it when it takes the focus.
void AnnounceFromNowOn();
