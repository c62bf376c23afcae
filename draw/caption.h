// The main window's caption, as DRAWMAZE writes it.
#pragma once

#include <cstdint>
#include <string>

// The caption for a cell size: "Tarnel   v1.10            Border Size:  10".
std::string CaptionText(int32_t wallSize);
