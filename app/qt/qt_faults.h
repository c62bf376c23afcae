// The faults of Qt that this program works around, each answered for the Qt in use at run time
// (the package runs on whatever Qt its release has, not only the one it was built with). Each
// answer comes from a measurement on the versions named, and a test shows the fault itself with
// the workaround off, so that a Qt that has mended it is noticed.
//
// TARNEL_QT_WORKAROUNDS=off in the environment switches these workarounds off, for those tests.
#pragma once

// Qt's X11 platform sends the whole backing store to the X server again after a shrink (an expose
// of the whole window follows every shrink). Measured: Qt 6.4 and 6.8 do.
bool QtRepeatsShrinkFlush();

// Qt's AT-SPI bridge sends the object in place of the new text in its description change events,
// which Orca cannot speak (with AT-SPI's cache, a reader then keeps the old text). Measured: Qt 6.4
// and 6.8 do.
bool QtSendsObjectForNewDescription();

// Qt tells of a new window title only to the window system, not as a name change through AT-SPI.
// Measured: Qt 6.4 does; Qt 6.8 sent the new title itself in one run of five, none in the rest.
bool QtTellsNoNewCaption();

// Qt's AT-SPI bridge leaves the has-popup state out of an object's states. Measured: Qt 6.4 does,
// Qt 6.8 does not.
bool QtDropsHasPopupState();

// Qt's AT-SPI bridge gives an object's extents in logical pixels, where a screen reader clicks
// at them as screen pixels. Measured: Qt 6.4 and 6.8 do (at QT_SCALE_FACTOR=2 on X the frame at
// (101,110) in a window at (202,220)); a later Qt, which may give screen pixels itself, is left
// alone. Not switched off with the others: the scale tests show it with a scale factor of 1.
bool QtGivesLogicalExtents();
