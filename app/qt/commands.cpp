// Notification handling of the main window on Qt: the Settings button's drop-down arrow.
#include "app/qt/commands.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/messages.h"
#include "app/qt/toolbar.h"
#include "core/ids.h"
#include "core/qt/handles.h"

namespace {

// The menu's items send their commands to the main window like any other source.
void ShowSettingsMenu() {
    PopUpSettingsMenu();
}

}  // namespace

void HandleNotify(const NotifyHeader* notify) {
    if (!notify) return;
    if (notify->idFrom != ID_TOOLBAR || notify->code != TBN_DROPDOWN) return;
    if (reinterpret_cast<const ToolbarNotify*>(notify)->item != ID_SETTINGS) return;
    ShowSettingsMenu();
}
