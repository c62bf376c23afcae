// What screen readers are told of Qt's colour dialog, whose colour wells and preview Qt leaves
// without names or parts.
#pragma once

class QAccessibleInterface;
class QObject;

// The accessible interface of a part of the colour dialog that needs one of its own (its colour
// wells, their colours, the preview and the two pickers); nullptr for anything else.
QAccessibleInterface* MakeColorDialogAccessible(QObject* object);
