// Every way of putting the picture on a page gives the same page: whole pixels scaled without
// smoothing, nothing outside the page rectangle. A memory DC stands in for the printer.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// A driver that refuses StretchDIBits in every form while reporting RC_STRETCHDIB: this
// program's import of StretchDIBits is pointed at a stand-in that copies nothing, for the life
// of the object.
int StretchDibCalls = 0;
int WINAPI RefusedStretchDib(HDC, int, int, int, int, int, int, int, int, const void*,
                             const BITMAPINFO*, UINT, DWORD) {
    ++StretchDibCalls;
    return 0;
}

class StretchDibRefused {
  public:
    StretchDibRefused() : slot(ImportSlot("StretchDIBits")) {
        if (slot) original = Swap(reinterpret_cast<ULONG_PTR>(&RefusedStretchDib));
    }
    ~StretchDibRefused() {
        if (slot) Swap(original);
    }
    bool active() const { return slot != nullptr; }

  private:
    // The entry of this program's import address table that calls gdi32's function of that name.
    static ULONG_PTR* ImportSlot(const char* name) {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(
            base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             dll->Name; ++dll) {
            if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), "gdi32.dll") != 0)
                continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
                auto* byName =
                    reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0)
                    return reinterpret_cast<ULONG_PTR*>(&slots->u1.Function);
            }
        }
        return nullptr;
    }
    ULONG_PTR Swap(ULONG_PTR to) {
        DWORD protection = 0;
        VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
        const ULONG_PTR was = *slot;
        *slot = to;
        VirtualProtect(slot, sizeof(*slot), protection, &protection);
        return was;
    }
    ULONG_PTR* slot;
    ULONG_PTR original = 0;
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

// A device that reports RC_STRETCHDIB but takes no StretchDIBits still gets the page, by the last
// way: both forms of StretchDIBits are tried first, then StretchBlt from a memory DC.
TEST(PageCopy, TheLastWayWhenTheDeviceRefusesStretchDib) {
    std::vector<uint32_t> words = SourceWords();
    const PicturePixels from{words.data(), 5, 4, 3};
    const PixelRect source{0, 0, 4, 3}, page{2, 3, 8, 6};
    Page paper;
    ASSERT_NE(GetDeviceCaps(paper.device, RASTERCAPS) & RC_STRETCHDIB, 0);
    StretchDibCalls = 0;
    bool copied = false;
    {
        StretchDibRefused refused;
        ASSERT_TRUE(refused.active()) << "StretchDIBits found among the imports";
        copied = CopyToPageAnyWay(paper.device, from, source, page);
    }
    EXPECT_EQ(StretchDibCalls, 2) << "the 32-bit picture, then its 24-bit copy";
    ASSERT_TRUE(copied);
    GdiFlush();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 3 && y < 9;
            const uint32_t want =
                inside ? words[size_t((y - 3) / 2) * 5 + size_t((x - 2) / 2)] : Paper;
            ASSERT_EQ(paper.picture.pixels.row(y)[x] & 0xFFFFFF, want)
                << "at (" << x << ", " << y << ")";
        }
}
