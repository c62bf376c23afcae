// What the maze area shows, in words, for screen readers.
#pragma once

#include <cstdint>
#include <string>

struct MazeFacts {
    int32_t columns = 0, rows = 0;  // MazeX, MazeY
    int32_t cellSize = 0;           // WallSize
    int32_t wayCells = 0;           // the way from entrance to exit; 0 when there is none
    bool drawn = false;             // a maze or grid is drawn; the area is empty before
    bool carved = false;            // the grid drawn has open cells (false: all walls)
    int32_t wallColor = 0, backgroundColor = 0;
    bool locked = false;
    uint64_t drawSerial = 0;  // MazeDrawSerial: a new maze of the same size differs too

    bool operator==(const MazeFacts&) const = default;
};

// "Maze of 39 by 27 cells, 10 pixels each. Entrance at the top left, exit at the bottom right,
// the way through 211 cells long. Blue walls on yellow. Not locked."; before anything is drawn
// "The maze area is empty. Locked."; a grid not carved yet is told as all walls, no way through.
std::string MazeDescription(const MazeFacts& facts);

// The name of the basic colour nearest to a colour (0x00BBGGRR), in lower case.
std::string ColorName(int32_t color);
// The same, with "near " before it unless the colour is the named one itself ("near red").
std::string ColorWords(int32_t color);

// DRAWMAZE calls it once the maze is drawn.
void MazeDrawn();
// Changes with every draw.
uint64_t MazeDrawSerial();
// The facts of the maze as last drawn, with the lock and colours as they are now. The way
// through and whether the grid is carved are found once per draw.
MazeFacts ShownMazeFacts();
