#include "settings/number_text.h"

std::string NumberText(int32_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

// Placeholder until the settings work lands.
int32_t NumberOfText(std::string_view) { return 0; }
