// The running executable's full path, however long.
#pragma once

#include <string>

std::wstring ModulePath();
