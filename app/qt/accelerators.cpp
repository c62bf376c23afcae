// The keyboard shortcuts: one table, attached as window-wide shortcuts of the main window.
#include "app/qt/accelerators.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "app/qt/messages.h"
#include "app/qt/send_message.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"

namespace {

struct Accelerator {
    Qt::KeyboardModifiers modifiers;  // the key alone, or with Ctrl only
    Qt::Key key;
    int command;
};

const Accelerator Accelerators[] = {
    {Qt::NoModifier, Qt::Key_F1, ID_HELP},        {Qt::ControlModifier, Qt::Key_N, ID_NEW},
    {Qt::ControlModifier, Qt::Key_C, ID_COPY},    {Qt::ControlModifier, Qt::Key_P, ID_PRINT},
    {Qt::ControlModifier, Qt::Key_L, ID_LOCKKEY}, {Qt::ControlModifier, Qt::Key_W, ID_BORDER},
};

// Marks the shortcuts that make up the attached table.
constexpr const char* TableName = "accelerator";

}  // namespace

QString AcceleratorText(int command) {
    for (const Accelerator& entry : Accelerators) {
        if (entry.command != command) continue;
        const QString key = QKeySequence(entry.key).toString(QKeySequence::PortableText);
        return (entry.modifiers & Qt::ControlModifier) ? "Ctrl-" + key : key;
    }
    return {};
}

void BUILDACCELERATORS() {
    ENTER_PROCEDURE("BUILDACCELERATORS");
    if (!MainWindow) return;
    for (QShortcut* old : MainWindow->findChildren<QShortcut*>(TableName))
        delete old;
    for (const Accelerator& entry : Accelerators) {
        auto* shortcut = new QShortcut(QKeySequence(entry.modifiers | entry.key), MainWindow);
        shortcut->setObjectName(TableName);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, [command = entry.command] {
            SendToMainWindow(WM_COMMAND, MakeCommandParam(command, true), 0);
        });
    }
}
