// The address that the Help command opens.
#pragma once

#include <string>

#include "app/platform_commands.h"

// The configured help address, or by default help.html beside the executable.
std::wstring HelpAddress();

// The help address for a configured address (empty: the local page) and the executable's path.
std::wstring HelpAddressFor(const std::wstring& configured, const std::wstring& executable);
