// Finding the help page (a build setting, or the page that ships beside the program) and opening
// it with the shell.
#include "app/win32/help_page.h"

#include <windows.h>

#include <shellapi.h>

#include "core/win32/handles.h"

#include "settings/win32/module_path.h"

#ifndef TARNEL_HELP_URL
#define TARNEL_HELP_URL ""
#endif

std::wstring HelpAddress() {
    return HelpAddressFor(L"" TARNEL_HELP_URL, ModulePath());
}

// The verb "Open", no parameters, no working folder, a normal window; the result is not looked at.
void OpenHelpPage() {
    ShellExecuteW(MainWindow, L"Open", HelpAddress().c_str(), L"", L"", SW_SHOWNORMAL);
}

std::wstring HelpAddressFor(const std::wstring& configured, const std::wstring& executable) {
    if (!configured.empty()) return configured;
    return executable.substr(0, executable.find_last_of(L"\\/") + 1) + L"help.html";
}
