// What the program's steps are measured against: the plainest ways to do their work, written as
// a programmer would write them without thinking of this program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A plain depth-first maze of cellsX x cellsY cells: 32-bit cells over the whole grid (with a
// ring of two around it), an explicit stack of cell indices, the four neighbours tried from a
// random start, xorshift in a register. The memory is kept from one maze to the next.
struct PlainMaze {
    int cellsX = 0;
    int cellsY = 0;
    std::vector<int32_t> grid;
    std::vector<int> stack;
    uint64_t state = 88172645463325252ull;

    PlainMaze(int x, int y);
    // Carves a new maze; returns a cell of it, so that the work cannot be left out.
    int32_t carve();
};

// Writes value into count words with streaming stores, which skip reading them into the cache.
void StreamingFill(uint32_t* words, size_t count, uint32_t value);

// The time in seconds of the faster of two ways of writing count words once: memset and
// streaming stores, both timed now.
double FillFloorSeconds(uint32_t* words, size_t count, uint32_t value);
