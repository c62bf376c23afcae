// The main window widget and its creation. Size changes, window-state changes and the close
// reach DLGPROC as size and destroy messages; every key in the window is swallowed.
#include "app/qt/main_window.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QWindowStateChangeEvent>

#include "app/qt/accessibility.h"
#include "app/qt/messages.h"
#include "app/qt/send_message.h"
#include "app/qt/shrink_expose.h"
#include "app/qt/toolbar.h"
#include "core/ids.h"
#include "core/name_and_version.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "maze/fit.h"
#include "settings/qt/toolkit_settings.h"

namespace {

// The least graphic area below the toolbar band that the window keeps.
constexpr int MinSurfaceHeight = 40;

bool IsKeyEvent(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

}  // namespace

MainWindowWidget::MainWindowWidget() : QWidget(nullptr, Qt::Window) {}

void MainWindowWidget::AttachHandler(WindowHandler handler) {
    notifiedSize_ = size();
    handler(this, WM_SIZE, SIZE_RESTORED, MakeSizeParam(width(), height()));
    attached_ = true;
    AttachWindowHandler(handler);
    // Queued, so that the close runs in the event loop, which ends with the last window.
    if (closeAsked_) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Keys that reach the window itself (no control focused) do nothing either. Shortcut overrides
// pass, so the shortcuts still act.
bool MainWindowWidget::event(QEvent* event) {
    if (IsKeyEvent(event)) return true;
    return QWidget::event(event);
}

// The toolbar always spans the client width. Only a real change of the client size is a size
// notification: Qt's repeated resize events at the same size are not.
void MainWindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutToolbar();
    if (attached_ && size() != notifiedSize_) NotifySize();
}

// Minimising and restoring keep the client size but count as size changes. Maximising is
// followed by its own resize, which makes the one notification.
void MainWindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !attached_) return;
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((old ^ windowState()) & Qt::WindowMinimized) NotifySize();
}

// The close box, the system menu and Alt+F4 close the window; the settings are saved while
// its geometry can still be read. A close that comes while the window is still being opened
// (before its handler is attached) waits until it is: closed then, the settings would not be
// saved, and the event loop would start with no window left to end it.
void MainWindowWidget::closeEvent(QCloseEvent* event) {
    if (!attached_) {
        closeAsked_ = true;
        event->ignore();
        return;
    }
    event->accept();
    SendToMainWindow(WM_DESTROY, 0, 0);
}

// The graphic control asks for every key and ignores it.
bool MainWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (IsKeyEvent(event)) return true;
    return QWidget::eventFilter(watched, event);
}

void MainWindowWidget::NotifySize() {
    notifiedSize_ = size();
    const uintptr_t kind = isMinimized()   ? SIZE_MINIMIZED
                           : isMaximized() ? SIZE_MAXIMIZED
                                           : SIZE_RESTORED;
    SendToMainWindow(WM_SIZE, kind, MakeSizeParam(width(), height()));
}

void StartMainWindow() {
    KeepToolkitSettingsOut();
    AttachWindowHandler(nullptr);
    auto* window = new MainWindowWidget;
    MainWindow = window;
    window->setWindowTitle(QString::fromLatin1(ProgramName) + QString::fromLatin1(ProgramVersion));
    window->move(300, 300);
    window->resize(400, 400);
    CREATETOOLBAR();
    InstallAccessibility();
    // Never so narrow that toolbar items hide behind its overflow button (Settings would lose its
    // menu there); the settings file's size is held to the same minimum when it is loaded.
    window->setMinimumSize(ToolbarFullWidth(), ToolbarBand + MinSurfaceHeight);
    auto* surface = new SurfaceWidget(window, ID_GRAPHIC);
    surface->setGeometry(0, ToolbarBand, 100, 100);
    surface->setAccessibleName(QStringLiteral("Maze"));
    surface->setFocusPolicy(Qt::StrongFocus);  // the only focus widget; a click focuses it too
    surface->installEventFilter(window);
    surface->setFocus();
    DropRepeatedShrinkFlush(window);
}
