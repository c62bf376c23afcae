// What Qt's AT-SPI bridge leaves out, sent on its own connection to the accessibility bus where
// the Qt in use leaves it out (app/qt/qt_faults.h); nothing where that Qt sends it itself.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Tells screen readers the new name or description of an object, as the text itself, where the Qt
// in use does not (its bridge sends the object in place of a new description, and tells of a new
// window title only to the window system).
void SendNameChange(QObject* object);
void SendDescriptionChange(QObject* object);

// Tells screen readers that a state of an object changed ("expanded"), which Qt's bridge does
// not pass on for every state.
void SendStateChange(QObject* object, const QString& state, bool on);
void SendStateChange(QAccessibleInterface* item, const QString& state, bool on);

// AT-SPI roles that Qt has no role of its own for.
inline constexpr unsigned SpiRoleMenu = 33;          // ATSPI_ROLE_MENU
inline constexpr unsigned SpiRoleToggleButton = 62;  // ATSPI_ROLE_TOGGLE_BUTTON

// Gives the object that AT-SPI role, with its name ("toggle button"), in place of Qt's.
void SetSpiRole(const QObject* object, unsigned role, const QString& name);

// Answers screen readers' state requests for objects whose interface has a popup with the
// has-popup state too (Qt's bridge drops it). Installs itself once the bridge is up: called
// again and again until then, it costs a lookup. Also answers for the roles set above and, where
// Qt gives positions in logical pixels, with positions in screen pixels.
void MendBridge();
