// The graphic control, its picture, and the choice of the current target.
#include "draw/win32/graphic_surface.h"

#include <algorithm>
#include <new>

#include "core/procedure_trace.h"
#include "draw/win32/band_paint.h"
#include "draw/win32/picture.h"
#include "draw/win32/surface_target.h"

namespace {

// The one graphic control and its picture.
HWND ControlWindow = nullptr;
Picture ControlPicture;
SIZE PictureSize{0, 0};  // whether its pixels are made or not
uint32_t ControlBackground = 0;
WNDPROC StaticProcedure = nullptr;
// While set, the picture is what ControlSource paints inside SourceKept (its top-left part that
// every resize since has kept) and background outside; ControlPicture then holds no pixels.
PictureSource ControlSource;
SIZE SourceKept{0, 0};

// The current target: at most one of the two is set.
HWND AttachedControl = nullptr;
MemoryBitmap AttachedMemory = nullptr;
bool DeferredRedraw = true;

// Gives the picture a new size (each side at least 1); the overlap stays, the new area is
// background. std::bad_alloc, with the picture as it was, when its memory cannot be had.
void SizePicture(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (ControlSource)
        SourceKept = {std::min<LONG>(SourceKept.cx, width), std::min<LONG>(SourceKept.cy, height)};
    else if (!ResizePicture(ControlPicture, width, height, ControlBackground))
        throw std::bad_alloc();
    PictureSize = {width, height};
}

// Gives the picture the control's client size.
void SyncPicture(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    if (client.right != PictureSize.cx || client.bottom != PictureSize.cy)
        SizePicture(client.right, client.bottom);
}

// Paints into view the picture's pixels from (x, y) on, from its painter: the painter's inside
// the kept part, the background outside.
void PaintFromSource(const PicturePixels& view, int64_t x, int64_t y, RowWrites writes) {
    const int64_t keptRight = SourceKept.cx - x, keptBottom = SourceKept.cy - y;
    ControlSource(SubView(view, 0, 0, keptRight, keptBottom), x, y, writes);
    FillPixels(view, std::max<int64_t>(keptRight, 0), 0, view.width, keptBottom, ControlBackground);
    FillPixels(view, 0, std::max<int64_t>(keptBottom, 0), view.width, view.height,
               ControlBackground);
}

// The picture's pixels, made from its painter if one holds them.
PicturePixels MadePicture() {
    if (ControlSource) {
        if (!ResizePicture(ControlPicture, PictureSize.cx, PictureSize.cy, ControlBackground))
            throw std::bad_alloc();
        PaintFromSource(ControlPicture.pixels, 0, 0, RowWrites::Streamed);
        ControlSource = nullptr;
    }
    return ControlPicture.pixels;
}

void CopyPicture(HDC screen, const RECT& r) {
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, ControlPicture.bitmap);
    BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top,
           SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// A picture given by a painter goes to the screen without being made; without memory for the
// bands the screen shows the background until a later paint.
void PaintControl(HWND control) {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(control, &paint);
    const RECT& area = paint.rcPaint;
    if (!ControlSource) {
        CopyPicture(screen, area);
    } else if (!PaintInBands(screen, area, [](const PicturePixels& view, int x, int y) {
                   PaintFromSource(view, x, y, RowWrites::Cached);
               })) {
        FillRect(screen, &area, GetSysColorBrush(COLOR_BTNFACE));
    }
    EndPaint(control, &paint);
}

// The control's own handling: it paints from its picture, wants every key and ignores it, and
// takes the focus when clicked. Alt keys pass, so the window's own keys (Alt+F4) still work.
LRESULT CALLBACK GraphicControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            PaintControl(control);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(control);
            return 0;
        case WM_SETTEXT:  // its text is its accessible name, never drawn: no repaint for it
            return DefWindowProcW(control, message, wParam, lParam);
        default:
            return CallWindowProcW(StaticProcedure, control, message, wParam, lParam);
    }
}

HWND GraphicControl(HWND window, int controlId) {
    HWND control = window ? GetDlgItem(window, controlId) : nullptr;
    return control && control == ControlWindow ? control : nullptr;
}

}  // namespace

void MakeGraphicControl(HWND control) {
    ControlWindow = control;
    ControlBackground = PixelOfColorRef(GetSysColor(COLOR_BTNFACE));
    StaticProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GraphicControlProc)));
    SyncPicture(control);
}

void FollowFaceColor() {
    const uint32_t face = PixelOfColorRef(GetSysColor(COLOR_BTNFACE));
    if (face == ControlBackground) return;
    const uint32_t old = ControlBackground;
    if (ControlSource) {
        ControlSource = [source = std::move(ControlSource), old, face](
                            const PicturePixels& view, int64_t x, int64_t y, RowWrites writes) {
            source(view, x, y, writes);
            ReplacePixels(view, old, face);
        };
    } else {
        GdiFlush();
        ReplacePixels(ControlPicture.pixels, old, face);
    }
    ControlBackground = face;
    if (ControlWindow) InvalidateRect(ControlWindow, nullptr, FALSE);
}

void AttachSurface(HWND window, int controlId, bool deferred) {
    DetachTarget();
    HWND control = GraphicControl(window, controlId);
    if (!control) RaiseError(ErrIllegalFunctionCall);
    AttachedControl = control;
    DeferredRedraw = deferred;
}

void AttachSurface(MemoryBitmap bitmap) {
    DetachTarget();
    if (!BitmapPixels(bitmap).bits) RaiseError(ErrIllegalFunctionCall);
    AttachedMemory = bitmap;
    DeferredRedraw = true;
}

void DetachTarget() {
    AttachedControl = nullptr;
    AttachedMemory = nullptr;
}

MemoryBitmap AttachedBitmap() {
    return AttachedMemory;
}

PicturePixels TargetPixels() {
    if (AttachedControl) return MadePicture();
    if (AttachedMemory) return BitmapPixels(AttachedMemory);
    return {};
}

void PaintTarget(const PictureSource& source) {
    if (AttachedControl) {
        ControlSource = source;
        SourceKept = PictureSize;
        FreePicture(ControlPicture);  // its memory is needed only to read it
    } else if (AttachedMemory) {
        GdiFlush();  // GDI may still be drawing into it
        source(BitmapPixels(AttachedMemory), 0, 0, RowWrites::Streamed);
    }
}

uint32_t TargetBackground() {
    return ControlBackground;
}

void TargetChanged() {
    if (AttachedControl && !DeferredRedraw) {
        InvalidateRect(AttachedControl, nullptr, FALSE);
        UpdateWindow(AttachedControl);
    }
}

void RefreshSurface() {
    if (!AttachedControl) return;
    InvalidateRect(AttachedControl, nullptr, FALSE);
    UpdateWindow(AttachedControl);
}

PicturePixels ControlPixels(HWND window, int controlId) {
    return GraphicControl(window, controlId) ? MadePicture() : PicturePixels{};
}

SIZE SurfaceClientSize(HWND window, int controlId) {
    RECT client{};
    HWND control = GraphicControl(window, controlId);
    if (control) GetClientRect(control, &client);
    return {client.right, client.bottom};
}

void SetSurfaceClientSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (AttachedControl) {
        // The picture first: if its memory cannot be had, the control keeps its old size.
        SizePicture(width, height);
        SetWindowPos(AttachedControl, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (AttachedMemory) {
        ResizeMemoryBitmap(width, height, ControlBackground);
    }
}
