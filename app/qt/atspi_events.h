// What Qt 6.4's AT-SPI bridge leaves out, sent on its own connection to the accessibility bus.
#pragma once

class QObject;

// Tells screen readers the new name or description of an object, as the text itself (Qt's
// bridge sends the object in its place, which Orca cannot speak).
void SendNameChange(QObject* object);
void SendDescriptionChange(QObject* object);

// Answers screen readers' state requests for objects whose interface has a popup with the
// has-popup state too (Qt's bridge drops it). Installs itself once the bridge is up: called
// again and again until then, it costs a lookup.
void AddPopupStates();
