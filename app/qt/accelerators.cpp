// The keyboard shortcuts: the command table's accelerators, attached as window-wide shortcuts of
// the main window.
#include "app/qt/accelerators.h"

#include <QShortcut>
#include <QWidget>

#include "app/qt/messages.h"
#include "app/qt/send_message.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"

namespace {

// Marks the shortcuts that make up the attached table.
constexpr const char* TableName = "accelerator";

// Qt numbers letters and digits by their ASCII codes, as the virtual keys are; F1 to F24 follow
// one another in both.
Qt::Key QtKey(uint16_t key) {
    if (key >= KeyF1 && key < KeyF1 + 24) return Qt::Key(Qt::Key_F1 + (key - KeyF1));
    return Qt::Key(key);
}

}  // namespace

QKeySequence KeySequence(const Accelerator& entry) {
    const Qt::KeyboardModifiers modifiers =
        (entry.flags & KeyCtrlBit) ? Qt::ControlModifier : Qt::NoModifier;
    return QKeySequence(modifiers | QtKey(entry.key));
}

void BUILDACCELERATORS() {
    ENTER_PROCEDURE("BUILDACCELERATORS");
    if (!MainWindow) return;
    for (QShortcut* old : MainWindow->findChildren<QShortcut*>(TableName))
        delete old;
    for (const Accelerator& entry : AcceleratorTable()) {
        auto* shortcut = new QShortcut(KeySequence(entry), MainWindow);
        shortcut->setObjectName(TableName);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, [command = entry.command] {
            SendToMainWindow(WM_COMMAND, MakeCommandParam(command, true), 0);
        });
    }
}
