#include "app/qt/qt_faults.h"

#include <QLibraryInfo>
#include <QVersionNumber>
#include <cstdlib>
#include <cstring>

namespace {

bool WorkaroundsOff() {
    const char* value = std::getenv("TARNEL_QT_WORKAROUNDS");
    return value && std::strcmp(value, "off") == 0;
}

bool QtBefore(int major, int minor) {
    return QLibraryInfo::version() < QVersionNumber(major, minor);
}

}  // namespace

bool QtRepeatsShrinkFlush() {
    return !WorkaroundsOff();
}

bool QtSendsObjectForNewDescription() {
    return !WorkaroundsOff();
}

bool QtTellsNoNewCaption() {
    return !WorkaroundsOff();
}

bool QtDropsHasPopupState() {
    return !WorkaroundsOff() && QtBefore(6, 8);
}

bool QtGivesLogicalExtents() {
    static const bool logical = QtBefore(6, 9);
    return logical;
}
