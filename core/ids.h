// Command and control identifiers. A command means the same action whatever its source.
#pragma once

inline constexpr int ID_TOOLBAR = 0;
inline constexpr int ID_GRAPHIC = 1;

inline constexpr int ID_NEW = 2;
inline constexpr int ID_COPY = 3;
inline constexpr int ID_LOCK = 4;
inline constexpr int ID_PRINT = 5;
inline constexpr int ID_SETTINGS = 6;
inline constexpr int ID_HELP = 7;
inline constexpr int ID_BGCOLOR = 8;
inline constexpr int ID_WALLCOLOR = 9;
inline constexpr int ID_LOCKKEY = 10;
inline constexpr int ID_DEFAULTCOLORS = 11;
inline constexpr int ID_BORDER = 12;
