// The command table's texts in the wide characters that Windows' controls take.
#pragma once

#include <string>

// The UTF-8 text as UTF-16; empty for nullptr.
std::wstring WideText(const char* text);
