// The graphic control's accessible name: what the maze area shows, in words.
#pragma once

// Gives the graphic control the description of the maze it shows as its window text, which
// Windows' accessibility proxy of a static control reports as its name, with the name change
// announced, whenever the maze, its lock, colours or cell size have changed since. Only while a
// screen reader runs.
void NameMazeArea();
