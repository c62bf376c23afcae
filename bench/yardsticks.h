// What the program's steps are measured against: the plainest ways to do their work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Recursive backtracker with an explicit stack, the usual fast way to carve a perfect maze: into
// MazeGrid (MazeX x MazeY), the neighbour test inline, the stack's memory kept by the caller.
void Backtrack(float seed, std::vector<std::pair<int32_t, int32_t>>& stack);

// Writes value into count words with streaming stores: the fastest way to write a picture once.
void StreamingFill(uint32_t* words, size_t count, uint32_t value);
