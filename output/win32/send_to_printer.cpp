// SENDTOPRINTER on Windows: the print dialog, then one page with the surface picture scaled and
// centred and the heading line over it. Any failure, Cancel included, ends quietly.
#include "output/send_to_printer.h"

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>

#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/win32/handles.h"
#include "draw/win32/graphic_surface.h"
#include "output/print_heading.h"
#include "output/print_layout.h"
#include "output/win32/heading_font.h"

namespace {

// PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC | PD_ENABLEPRINTHOOK | PD_HIDEPRINTTOFILE.
constexpr DWORD PrintDialogFlags = 0x10110C;

// The dialog comes to the foreground when it opens; every message gets the default handling.
UINT_PTR CALLBACK PrintDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) SetForegroundWindow(dialog);
    return 0;
}

// The chosen printer's device context, or nothing after Cancel or a failure.
HDC ChoosePrinter() {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = MainWindow;
    dialog.Flags = PrintDialogFlags;
    dialog.lpfnPrintHook = PrintDialogHook;
    if (!PrintDlgW(&dialog)) return nullptr;
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
    return dialog.hDC;
}

std::string HeadingNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return PrintHeading({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
}

// One line in black on a transparent background, cut at the right edge, never wrapped.
bool PrintHeading(HDC printer, const std::string& heading) {
    SetBkMode(printer, TRANSPARENT);
    SetTextColor(printer, RGB(0, 0, 0));
    SetTextAlign(printer, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    return TextOutA(printer, HeadingLeft, HeadingTop, heading.c_str(), int(heading.size())) != 0;
}

// Everything that can fail short of drawing is worked out before the job starts.
struct PageContent {
    SIZE surface;
    PixelRect image;
    std::string heading;
};

std::optional<PageContent> PreparePage(HDC printer) {
    const SIZE surface = SurfaceClientSize(MainWindow, ID_GRAPHIC);
    const std::optional<PixelRect> image = ComputePrintLayout(
        surface.cx, surface.cy, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES));
    if (!image) return std::nullopt;
    return PageContent{surface, *image, HeadingNow()};
}

bool DrawPage(HDC printer, const PageContent& page, HFONT font) {
    const PixelRect& at = page.image;
    if (StartPage(printer) <= 0) return false;
    if (!StretchToPage(printer, MainWindow, ID_GRAPHIC, 0, 0, page.surface.cx - 1,
                       page.surface.cy - 1, at.left, at.top, at.left + at.width - 1,
                       at.top + at.height - 1))
        return false;
    HGDIOBJ old = SelectObject(printer, font);
    const bool printed = old && PrintHeading(printer, page.heading);
    if (old) SelectObject(printer, old);
    return printed && EndPage(printer) > 0;
}

// The job is named by the printing system's default; a job that fails is abandoned.
void PrintOnePage(HDC printer, const PageContent& page) {
    HFONT font = HeadingFont(printer);
    if (!font) return;
    DOCINFOW job{};
    job.cbSize = sizeof(job);
    job.lpszDocName = L"Print Job";
    if (StartDocW(printer, &job) > 0) {
        if (DrawPage(printer, page, font))
            EndDoc(printer);
        else
            AbortDoc(printer);
    }
    DeleteObject(font);
}

}  // namespace

void SENDTOPRINTER() {
    ENTER_PROCEDURE("SENDTOPRINTER");
    HDC printer = ChoosePrinter();
    if (!printer) return;
    if (const std::optional<PageContent> page = PreparePage(printer)) PrintOnePage(printer, *page);
    DeleteDC(printer);
}
