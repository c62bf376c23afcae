// The maze picture on the clipboard.
#pragma once

#include <cstdint>

// The most one copy's bitmap may take; a larger one is not made, and the clipboard keeps what
// it held.
inline constexpr int64_t MaxCopyBytes = int64_t(512) << 20;

// Puts the maze cells, without the surface's margins, on the clipboard as a bitmap.
void COPYMAZE();
