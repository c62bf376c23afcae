// Finding the help page: a build setting, or the page that ships beside the program.
#include "app/win32/help_page.h"

#include "settings/win32/module_path.h"

#ifndef TARNEL_HELP_URL
#define TARNEL_HELP_URL ""
#endif

std::wstring HelpAddress() {
    return HelpAddressFor(L"" TARNEL_HELP_URL, ModulePath());
}

std::wstring HelpAddressFor(const std::wstring& configured, const std::wstring& executable) {
    if (!configured.empty()) return configured;
    return executable.substr(0, executable.find_last_of(L"\\/") + 1) + L"help.html";
}
