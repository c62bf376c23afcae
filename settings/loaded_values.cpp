// Range rules for loaded values, each one needed to keep the program working.
#include "settings/loaded_values.h"

#include <algorithm>

#include "maze/fit.h"
#include "maze/maze_state.h"

// A value of 2 or 3 would toggle between themselves and never unlock.
int32_t UsableLockSize(int32_t lockSize) {
    return lockSize == 0 ? 0 : 1;
}

// Zero or below divides by zero in the fit; a huge cell makes pictures that cannot be allocated.
int32_t UsableWallSize(int32_t wallSize) {
    return std::clamp(wallSize, MinWallSize, MaxWallSize);
}

// An even size makes generation never end; MaxMazeSize is odd.
int32_t UsableMazeSize(int32_t size) {
    return OddAtLeastThree(std::min(size, MaxMazeSize));
}

void MakeLoadedValuesUsable() {
    LockSize = UsableLockSize(LockSize);
    WallSize = UsableWallSize(WallSize);
    MazeX = UsableMazeSize(MazeX);
    MazeY = UsableMazeSize(MazeY);
}
