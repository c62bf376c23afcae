// The program's name and version as the caption and the printed heading show them.
#pragma once

inline constexpr const char* ProgramName = "Tarnel   v";
inline constexpr const char* ProgramVersion = "1.10";
