/*
 * Defines the shared colours, which all start at zero, black.
 */
#include "settings/colors.h"

int32_t WallColor = 0;
int32_t BGColor = 0;
int32_t StartColor = 0;
int32_t StopColor = 0;
std::array<int32_t, 16> CustomColors{};
