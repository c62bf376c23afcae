// The entry point: the application object, the main window and its modal run.
#include <QApplication>

#include "app/qt/main_window.h"
#include "app/qt/modal_run.h"

int main(int, char** argv) {
    // The program takes no arguments: Qt sees only the program's name, so none of its own
    // options (-style, -reverse, -geometry, ...) can change the window either.
    static int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarnel.Tarnel"));
    StartMainWindow();
    return RunModal();
}
