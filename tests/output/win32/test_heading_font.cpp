// The printed heading's font as the printer's device context receives it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "output/win32/heading_font.h"

TEST(HeadingFont, TahomaTwelvePointsBoldAtThePrintersResolution) {
    HDC printer = CreateCompatibleDC(nullptr);  // stands in for the printer: its resolution
    ASSERT_NE(printer, nullptr);
    const int dpi = GetDeviceCaps(printer, LOGPIXELSY);
    HFONT font = HeadingFont(printer);
    ASSERT_NE(font, nullptr);
    LOGFONTW made{};
    ASSERT_EQ(GetObjectW(font, sizeof(made), &made), int(sizeof(made)));
    EXPECT_EQ(made.lfHeight, -MulDiv(dpi, 12, 72)) << "12 points at " << dpi << " dpi";
    EXPECT_EQ(made.lfWeight, 700);
    EXPECT_EQ(made.lfItalic, 0);
    EXPECT_EQ(made.lfUnderline, 0);
    EXPECT_EQ(made.lfStrikeOut, 0);
    EXPECT_EQ(made.lfEscapement, 0);
    EXPECT_EQ(made.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(made.lfPitchAndFamily, DEFAULT_PITCH | FF_DONTCARE);
    EXPECT_EQ(std::wstring(made.lfFaceName), L"Tahoma");
    DeleteObject(font);
    DeleteDC(printer);
}
