#include "settings/settings_file.h"

// Placeholder until the settings work lands.
void SETTINGS(std::string_view) {}
