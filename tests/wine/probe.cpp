// A small Windows program the Wine suite runs beside tarnel.exe to learn what X does not show:
//   probe clipboard-owner      prints the class name of the clipboard's owner window, or "none"
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

int ClipboardOwner() {
    HWND owner = GetClipboardOwner();
    wchar_t name[256] = L"none";
    if (owner && !GetClassNameW(owner, name, 256)) lstrcpyW(name, L"unknown");
    std::wprintf(L"%ls\n", name);
    return 0;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count == 2 && lstrcmpW(args[1], L"clipboard-owner") == 0) return ClipboardOwner();
    std::fwprintf(stderr, L"usage: probe clipboard-owner\n");
    return 2;
}
