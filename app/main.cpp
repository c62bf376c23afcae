// The entry point: the application object, the main window and its modal run.
#include <QApplication>

#include "app/main_window.h"
#include "app/modal_run.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarnel.Tarnel"));
    StartMainWindow();
    return RunModal();
}
