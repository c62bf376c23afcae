// Numbers as the settings file and the caption write and read them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Decimal text with one leading blank for zero and positive values: " 100", " 0", "-8".
std::string NumberText(int32_t value);

// The number a settings text holds: leading blanks skipped, "&H"/"&O"/"&Q"/"&B" radix forms or a
// decimal number with optional sign, point and exponent, read as far as it fits; no number gives
// 0; rounded half to even; saturated to the signed 32-bit range.
int32_t NumberOfText(std::string_view text);
