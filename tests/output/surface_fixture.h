// A main window with a graphic surface, as the program sets it up, for the output tests.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

class SurfaceWidget;

struct SurfaceFixture {
    QWidget window;
    SurfaceWidget* surface;

    // A window whose surface picture is width x height, attached deferred; default colours.
    SurfaceFixture(int width, int height);
    ~SurfaceFixture();
};

// Sets the maze size and cell size, carves a maze from the seed and paints it.
void DrawMazeOf(int32_t mazeX, int32_t mazeY, int32_t wallSize, float seed);

// The first image pixel that differs from what the maze says, as text; empty if none.
QString FirstWrongCell(const QImage& image);
