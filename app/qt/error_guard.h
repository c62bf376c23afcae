// The guard around every call of the main window's handler: a run-time error is reported in a
// message box, after which the program goes on (OK) or ends at once with exit code 255 (Cancel).
#pragma once

#include <QApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

class QWidget;

// The message text for an error number, its description and the procedure last entered.
QString UntrappedErrorText(int number, std::string_view description, std::string_view procedure);

// Runs handler; a RunTimeError or an allocation failure (error 7) shows the message box.
void RunGuarded(const std::function<void()>& handler);

// The application object: every event it delivers (paint, resize, event filters, timers, queued
// calls, socket notifiers) is handled under the guard, so that an error there shows the box too.
class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// DLGPROC inside RunGuarded.
int32_t GuardedDLGPROC(QWidget* window, int32_t message, uintptr_t wParam, intptr_t lParam);

// The exit code after Cancel in the message box.
inline constexpr int UntrappedErrorExitCode = 255;
