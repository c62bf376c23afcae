// Answers the modal dialogs and popup menu that commands open while a test drives the window:
// the colour dialog confirms a chosen colour, the print dialog is cancelled, the Settings popup
// menu gets one item chosen. It records what it saw.
#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <functional>

class Responder : public QObject {
  public:
    Responder();
    QColor chosenColor{0x12, 0x34, 0x56};
    int menuCommand = 0;  // the Settings menu item to choose; 0 dismisses the menu
    QStringList seen;     // "color", "print", "menu" in the order they appeared
    QPoint menuAt;        // where the popup menu appeared, screen coordinates
    std::function<void(QWidget*)> onDialog;  // called with each dialog before it is answered

  private:
    void Poll();
    QTimer timer_;
    bool menuAnswered_ = false;
};
