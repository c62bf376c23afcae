// The maze area named by its description, for screen readers.
#include "app/win32/maze_area_name.h"

#include <windows.h>

#include <optional>

#include "core/ids.h"
#include "core/win32/handles.h"
#include "draw/maze_description.h"

namespace {

// Screen readers say they run (SPI_SETSCREENREADER); without one the way through, which takes
// about as long to find as a maze to make, is not looked for at every draw.
bool ScreenReaderRunning() {
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

}  // namespace

void NameMazeArea() {
    static std::optional<MazeFacts> named;
    if (!ScreenReaderRunning()) return;
    const MazeFacts now = ShownMazeFacts();
    if (named == now) return;
    HWND area = MainWindow ? GetDlgItem(MainWindow, ID_GRAPHIC) : nullptr;
    if (!area) return;
    named = now;
    SetWindowTextA(area, MazeDescription(now).c_str());
    // Windows announces a new window text itself, Wine does not; screen readers take the two
    // announcements of one change as one.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, area, OBJID_WINDOW, CHILDID_SELF);
}
