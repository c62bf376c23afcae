#include "settings/select_color.h"

// Placeholder until the colour dialog work lands.
int32_t SELECTCOLOR(const int32_t& color) { return color; }
