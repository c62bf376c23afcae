// Bringing values of a damaged or hand-edited settings file into the range the program works in.
#pragma once

#include <cstdint>

inline constexpr int32_t MinWallSize = 5;
inline constexpr int32_t MaxWallSize = 40;
// Keeps the grid allocatable (64 MiB at most). Its pictures are bounded where they are made: the
// surface's by the window, which the load holds within the screens, and a copy's by the copy's
// own limit, beyond which no bitmap is made.
inline constexpr int32_t MaxMazeSize = 4095;

// 0 and 1 stay; any other value means locked, 1.
int32_t UsableLockSize(int32_t lockSize);
// Clamped into MinWallSize..MaxWallSize.
int32_t UsableWallSize(int32_t wallSize);
// Odd, at least 3 and at most MaxMazeSize.
int32_t UsableMazeSize(int32_t size);

// Applies the three rules above to LockSize, WallSize, MazeX and MazeY; colours stay as stored.
void MakeLoadedValuesUsable();
