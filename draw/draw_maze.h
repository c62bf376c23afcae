// Painting the maze onto the graphic surface, and the caption that shows the cell size.
#pragma once

#include <cstdint>
#include <string>

// The name and version shown in the caption and on the printed page.
inline constexpr const char* ProgramName = "Tarnel   v";
inline constexpr const char* ProgramVersion = "1.10";

// The caption for a cell size: "Tarnel   v1.10            Border Size:  10".
std::string CaptionText(int32_t wallSize);

// Clears the surface, paints every cell and the entrance and exit markers, refreshes once and
// rewrites the main window's caption.
void DRAWMAZE();
