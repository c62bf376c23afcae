/*
 * Points the program's globals at a test window and drives the real carving and painting through
 * them. The fixture sets colours, main window and surface; DrawMazeOf then sets the sizes, and
 * FirstWrongCell reads the same WallSize back, so an image has to be checked before the globals
 * change.
 */
#include "surface_fixture.h"

#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/draw_maze.h"
#include "draw/qt/graphic_surface.h"
#include "maze/generate.h"
#include "maze/maze_state.h"
#include "settings/colors.h"
#include "support/maze_check.h"

SurfaceFixture::SurfaceFixture(int width, int height) {
    WallColor = DefaultWallColor;
    BGColor = DefaultBGColor;
    StartColor = DefaultStartColor;
    StopColor = DefaultStopColor;
    MainWindow = &window;
    surface = new SurfaceWidget(&window, ID_GRAPHIC);
    surface->move(0, 60);
    window.resize(width, height + 60);
    AttachSurface(&window, ID_GRAPHIC, true);
    SetSurfaceClientSize(width, height);
}

SurfaceFixture::~SurfaceFixture() {
    MainWindow = nullptr;
}

void DrawMazeOf(int32_t mazeX, int32_t mazeY, int32_t wallSize, float seed) {
    MazeX = mazeX;
    MazeY = mazeY;
    WallSize = wallSize;
    RecreateGrid();
    GenerateWithSeed(seed);
    DRAWMAZE();
}

QString FirstWrongCell(const QImage& image) {
    // With WallSize 10, pixel (25, 7) belongs to cell (3, 1), as cells count from 1. The alpha
    // byte is forced to opaque before comparing.
    for (int v = 0; v < image.height(); ++v)
        for (int u = 0; u < image.width(); ++u)
            if ((image.pixel(u, v) | 0xFF000000) !=
                ExpectedCellRgb(u / WallSize + 1, v / WallSize + 1))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(u)
                    .arg(v)
                    .arg(image.pixel(u, v), 8, 16)
                    .arg(ExpectedCellRgb(u / WallSize + 1, v / WallSize + 1), 8, 16);
    return {};
}
