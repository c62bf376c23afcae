// The address that the Help command opens.
#pragma once

#include <QString>
#include <QUrl>
#include <string>

#include "app/platform_commands.h"

// The configured help address, or by default the local help page of this copy of the program.
QUrl HelpAddress();

// The help address for a configured address (empty: the local page) and the executable's folder
// (file-system bytes).
// The local page is help.html beside the executable (build tree) or share/doc/tarnel/help.html
// beside its bin folder (installed); the installed place when neither exists.
QUrl HelpAddressFor(const QString& configured, const std::string& executableDir);
