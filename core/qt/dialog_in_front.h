// Running a platform dialog (colour, print) modally in front of the program's window.
#pragma once

class QDialog;

// Shows the dialog application-modal, brings it to the foreground and runs its loop; returns
// exec()'s result. It is shown before its loop starts so that it can be raised and activated.
int RunDialogInFront(QDialog& dialog);
