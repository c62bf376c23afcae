// The main window: a thin top-level widget that hands its events to DLGPROC.
#pragma once

#include <QSize>
#include <QWidget>
#include <cstdint>

#include "app/qt/send_message.h"

class MainWindowWidget : public QWidget {
  public:
    MainWindowWidget();

    // Sends handler the first size notification, measured now, and from then on lets the
    // window's own events reach it. A close asked for before then is carried out now.
    void AttachHandler(WindowHandler handler);

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void NotifySize();

    bool attached_ = false;
    bool closeAsked_ = false;  // closed before the handler was attached
    QSize notifiedSize_;       // client size at the last size notification
};

// Creates the main window hidden (caption, client 400 x 400, frame at (300, 300)), sets
// MainWindow, builds the toolbar and menu and adds the graphic control at (0, 60). The new
// window has no handler until AttachHandler.
void StartMainWindow();
