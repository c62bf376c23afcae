// Prints, one a line, which of Qt's faults the program takes the Qt in use to have, as
// "name 0|1", for the screen-reader cases that show each fault with the workarounds off.
#include <cstdio>

#include "app/qt/qt_faults.h"

int main() {
    std::printf("QtSendsObjectForNewDescription %d\n", QtSendsObjectForNewDescription() ? 1 : 0);
    std::printf("QtDropsHasPopupState %d\n", QtDropsHasPopupState() ? 1 : 0);
    return 0;
}
