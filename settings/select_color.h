// Choosing one colour in the colour dialog, with the sixteen shared custom colours.
#pragma once

#include <cstdint>

// Opens the dialog on the given colour (low 24 bits). Returns the colour confirmed with OK, or
// the given value unchanged, all 32 bits, in every other case.
int32_t SELECTCOLOR(const int32_t& color);
