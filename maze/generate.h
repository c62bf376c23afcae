// Carving a random perfect maze into MazeGrid by random walks that never backtrack.
#pragma once

#include <cstdint>

// Re-seeds from the time of day and carves a new maze of MazeX x MazeY.
// Needs MazeX and MazeY odd and >= 3 and the grid created with those bounds.
void GENERATE();

// GENERATE with a given seed instead of the clock, so a maze can be reproduced.
void GenerateWithSeed(float seed);

// Refills Directions with one of the four fixed orders, drawn at random.
void RANDOMDIRECTIONS();

// True (-1) when (x, y) lies inside the border and is still closed; false (0) otherwise.
// The bounds are tested before the grid is read.
int32_t ISFREE(int32_t x, int32_t y);

// Probes (random room picks) made by the last generation; benchmarks report it.
extern int64_t LastProbeCount;
