// UTF-8 to UTF-16 through Windows' own conversion.
#include "app/win32/wide_text.h"

#include <windows.h>

std::wstring WideText(const char* text) {
    if (!text || !*text) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(size_t(length - 1));  // without the terminating zero
    return wide;
}
