// Keeping the main window's stored outer frame while its window manager settles the frame.
#pragma once

class QRect;
class QWidget;

// For the first milliseconds after the window was placed at frame, places it there again each
// time the frame's margins change, as a window manager may redraw the frame a moment after it
// first told them (GNOME 48's title bar at monitor scale 2 is told at scale 1 first, then grows
// by 19 units over the client area it leaves where it was). Stops early once the window moves
// or is resized with its margins unchanged, or is maximised, full-screen or minimised: that is
// the user's doing, or the window manager's, and is kept.
void KeepWindowFrame(QWidget* window, const QRect& frame, int milliseconds);
