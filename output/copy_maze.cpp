#include "output/copy_maze.h"

// Placeholder until the clipboard work lands.
void COPYMAZE() {}
