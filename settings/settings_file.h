// The settings file beside the executable: load ("get") and store ("save").
#pragma once

#include <string_view>

// "get" reads every value and places the main window; "save" writes them back. Any other task
// text, case included, does nothing.
void SETTINGS(std::string_view task);
