// Whether the grid holds a perfect maze, worked out independently of the program's own code; a
// check without any toolkit, shared by the tests of both editions.
#pragma once

#include <string>

// Empty when MazeGrid holds a perfect maze of MazeX x MazeY (grid bounds matching, every cell 0
// or 1, rooms open, border and pillars closed, rooms - 1 passages joining the rooms without a
// loop); otherwise what is wrong.
std::string PerfectMazeProblem();
