// SETTINGS: loading the settings file into the process-wide values and the main window, and
// storing them back in one atomic write.
#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>
#include <optional>
#include <string>

#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "settings/loaded_values.h"
#include "settings/qt/reachable_frame.h"
#include "settings/qt/settings_path.h"
#include "settings/qt/window_placement.h"
#include "settings/settings_keys.h"

namespace {

// The file's bytes; empty when it is missing or cannot be read.
std::string ReadFileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

// Replaces the file whole or not at all; a failure loses the new text silently.
void WriteFileText(const QString& path, const std::string& text) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    // A file kept in a folder that cannot be written is rewritten in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return;
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

// The window's frame when it is in its normal state, to be stored; nothing otherwise.
std::optional<StoredFrame> FrameToStore() {
    if (!MainWindow || MainWindow->isMinimized() || MainWindow->isMaximized()) return std::nullopt;
    const QRect frame = MainWindow->frameGeometry();
    return StoredFrame{frame.left(), frame.top(), frame.width(), frame.height()};
}

void LoadSettings() {
    const StoredFrame stored = ReadSettingsText(ReadFileText(SettingsFilePath()));
    MakeLoadedValuesUsable();
    RequestedFrame = ReachableFrameOnScreens(stored);
    PlaceWindowFrame(MainWindow, RequestedFrame);
}

void StoreSettings() {
    const QString path = SettingsFilePath();
    std::string text = ReadFileText(path);
    WriteSettingsText(text, FrameToStore());
    WriteFileText(path, text);
}

}  // namespace

void SETTINGS(std::string_view task) {
    ENTER_PROCEDURE("SETTINGS");
    if (task == "get") LoadSettings();
    if (task == "save") StoreSettings();
}
