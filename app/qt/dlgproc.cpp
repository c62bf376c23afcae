// The main window's handler on Qt: the life cycle and the commands in the shared part
// (app/dlgproc.cpp), the notifications in commands.cpp.
#include "app/qt/dlgproc.h"

#include <QFont>
#include <QToolBar>

#include "app/dlgproc.h"
#include "app/qt/commands.h"
#include "app/qt/toolbar.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"

void SetUpToolbarFont() {
    if (!FontHandle) FontHandle = new QFont(ToolbarFont());  // kept until the process ends
    if (!ToolbarHandle) return;
    ToolbarHandle->setFont(*FontHandle);
    LayOutToolbar();
    ToolbarHandle->repaint();
}

void AttachGraphicControl() {
    AttachSurface(MainWindow, ID_GRAPHIC, true);
}

int32_t DLGPROC(QWidget* window, int32_t message, uintptr_t wParam, intptr_t lParam) {
    ENTER_PROCEDURE("DLGPROC");
    (void)window;  // always the main window, which the shared part knows as MainWindow
    if (message == WM_NOTIFY)
        HandleNotify(reinterpret_cast<const NotifyHeader*>(lParam));
    else
        HandleLifeCycleOrCommand(message, wParam);
    return 0;
}
