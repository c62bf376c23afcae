#include "draw/draw_maze.h"

#include "settings/number_text.h"

std::string CaptionText(int32_t wallSize) {
    return std::string(ProgramName) + ProgramVersion + "            Border Size: " +
           NumberText(wallSize);
}

// Placeholder until the drawing work lands.
void DRAWMAZE() {}
