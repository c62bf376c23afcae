// DRAWMAZE on Win32: the maze's painter given to the target, one refresh, then the caption.
#include "draw/draw_maze.h"

#include <windows.h>

#include <memory>
#include <string_view>

#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/caption.h"
#include "draw/maze_description.h"
#include "draw/paint_maze.h"
#include "draw/surface.h"
#include "draw/win32/graphic_surface.h"
#include "draw/win32/surface_target.h"
#include "maze/maze_state.h"
#include "settings/colors.h"

namespace {

// A caption that already reads text is left alone: Windows draws the frame again for every
// new caption, the same text or not.
void SetCaption(const std::string& text) {
    if (!MainWindow) return;
    char shown[256];
    const int length = GetWindowTextA(MainWindow, shown, int(sizeof(shown)));
    if (length + 1 < int(sizeof(shown)) && text == std::string_view(shown, size_t(length))) return;
    SetWindowTextA(MainWindow, text.c_str());
}

}  // namespace

void DRAWMAZE() {
    ENTER_PROCEDURE("DRAWMAZE");
    // The pixels of clearing the picture and filling one box per cell, then the entrance and the
    // exit, written in one pass with each pixel written once when they are needed: a box per
    // cell through FillBox gives the same picture many times slower. The looks are taken now,
    // so the picture stays this maze whenever it is painted.
    // A cell is WallSize pixels at 96 dpi, scaled to the window's resolution.
    std::shared_ptr<MazeLooks> looks = FreeLooks();
    TakeLooks(*looks, MazeGrid, MazeX, MazeY, ScaledPixels(WallSize));
    std::shared_ptr<const MazeLooks> maze = std::move(looks);
    const MazeColors colors{TargetBackground(), RgbOfColor(WallColor), RgbOfColor(BGColor),
                            RgbOfColor(StartColor), RgbOfColor(StopColor)};
    PaintTarget([maze, colors](const PicturePixels& view, int64_t x, int64_t y, RowWrites writes) {
        PaintMaze(view, x, y, *maze, colors, writes);
    });
    TargetChanged();
    RefreshSurface();
    MazeDrawn();
    SetCaption(CaptionText(WallSize));
}
