// Placing the main window's outer frame where the settings file says.
#pragma once

#include <QRect>

class QWidget;

// The outer frame (position and size) that the last SETTINGS("get") asked for.
extern QRect RequestedFrame;

// True once the window is mapped and the window system has told its frame margins: only then
// does a move place the outer frame exactly.
bool FrameKnown(const QWidget* window);

// The window's outer frame as the window system has it now. QWidget::frameGeometry() takes the
// frame's margins from the last move event, and where the window manager frames a window without
// moving its client area none comes after the frame is known (GNOME 48 at monitor scale 2 with
// Qt 6.8): there it stays the client area alone. The QWindow's margins are current.
QRect OuterFrame(const QWidget* window);

// Puts the window's outer frame at frame.topLeft() with outer size frame.size(), as far as the
// frame's margins are known now. Before the window is first shown the margins are unknown, so the
// caller applies it again once the window is mapped.
void PlaceWindowFrame(QWidget* window, const QRect& frame);
