// The run-time error's message box, made so that it can be shown when memory is short: address
// space held in reserve from the start is given back just before the box is built, and the box's
// icon is made at the start, so that building the box looks up no icon theme (which reads files
// and allocates).
#pragma once

#include <QString>

// Makes the icon; called once, once the application object exists. Without the memory for it
// the box shows no icon.
void PrepareErrorBox();

// Takes the reserve, once the toolkit has started its threads: a thread's stack is address space
// too, and the toolkit waits for good for a thread it could not start.
void ReserveForErrorBox();

// Shows the warning box with text and the buttons OK and Cancel; true unless Cancel was chosen.
// Where not even the box can be made, the text goes to the standard error and the answer is OK;
// while the box is open already, nothing more is shown and the answer is OK.
bool ErrorBoxSaysGoOn(const QString& text);

// True while the box is open.
bool ErrorBoxOpen();
