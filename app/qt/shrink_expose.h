// One flush of the window per shrink on X11.
//
// Qt's X11 platform follows every shrink of a window with an expose of the whole window (the X
// server sends none under north-west bit gravity), and Qt answers it by sending the whole backing
// store to the X server again, though the resize has just painted it whole and sent it.
#pragma once

class QWidget;

// From now on, the expose that follows a shrink of window is dropped when the resize has painted
// the whole window at its new size: the X server already holds those pixels. Any other expose,
// and every expose on other platforms or with a Qt that does not repeat the flush, reaches Qt as
// before.
void DropRepeatedShrinkFlush(QWidget* window);
