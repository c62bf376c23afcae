// Every way of putting the picture on a page gives the same page: whole pixels scaled without
// smoothing, nothing outside the page rectangle. A memory DC stands in for the printer.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "draw/win32/page_copy.h"
#include "draw/win32/picture.h"

namespace {

constexpr uint32_t Paper = 0xFFFFFF;

// A 4 x 3 picture of twelve colours, none of them the paper's, in rows of five words (a DIB
// section may be wider than the picture it holds).
std::vector<uint32_t> SourceWords() {
    std::vector<uint32_t> words;
    for (uint32_t i = 0; i < 15; ++i)
        words.push_back(0x101010u * (i + 1) ^ (i & 1 ? 0xFF0000u : 0x0000FFu));
    return words;
}

struct Page {
    Page() : picture(NewPicture(40, 30)) {
        device = CreateCompatibleDC(nullptr);
        old = SelectObject(device, picture.bitmap);
        FillPixels(picture.pixels, 0, 0, 40, 30, Paper);
    }
    ~Page() {
        SelectObject(device, old);
        DeleteDC(device);
        FreePicture(picture);
    }
    Picture picture;
    HDC device;
    HGDIOBJ old;
};

}  // namespace

TEST(PageCopy, TheFirstWayFollowsTheDriversStretchDibCapability) {
    EXPECT_EQ(FirstPageCopy(RC_STRETCHDIB | RC_STRETCHBLT), PageCopy::StretchDib32);
    EXPECT_EQ(FirstPageCopy(RC_STRETCHBLT | RC_BITBLT), PageCopy::StretchBlt);
}

TEST(PageCopy, EveryWayGivesTheSamePage) {
    std::vector<uint32_t> words = SourceWords();
    const PicturePixels from{words.data(), 5, 4, 3};
    // Columns 1 to 3 and rows 0 to 2, three times as wide and twice as high, at (5, 7).
    const PixelRect source{1, 0, 3, 3}, page{5, 7, 9, 6};
    for (PageCopy way : {PageCopy::StretchDib32, PageCopy::StretchDib24, PageCopy::StretchBlt}) {
        Page paper;
        ASSERT_TRUE(CopyToPage(paper.device, from, source, page, way)) << int(way);
        GdiFlush();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 5 && x < 14 && y >= 7 && y < 13;
                const uint32_t want =
                    inside ? words[size_t((y - 7) / 2) * 5 + 1 + size_t((x - 5) / 3)] : Paper;
                ASSERT_EQ(paper.picture.pixels.row(y)[x] & 0xFFFFFF, want)
                    << "way " << int(way) << " at (" << x << ", " << y << ")";
            }
    }
}
