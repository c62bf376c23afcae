// The graphic control, its picture, and the choice of the current target.
#include "draw/win32/graphic_surface.h"

#include <algorithm>
#include <new>

#include "core/procedure_trace.h"
#include "draw/win32/picture.h"
#include "draw/win32/surface_target.h"

namespace {

// The one graphic control and its picture.
HWND ControlWindow = nullptr;
Picture ControlPicture;
uint32_t ControlBackground = 0;
WNDPROC StaticProcedure = nullptr;

// The current target: at most one of the two is set.
HWND AttachedControl = nullptr;
MemoryBitmap AttachedMemory = nullptr;
bool DeferredRedraw = true;

// Gives the picture the control's client size; the overlap stays, the new area is background.
void SyncPicture(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    const int width = std::max<int>(client.right, 1), height = std::max<int>(client.bottom, 1);
    if (width == ControlPicture.width && height == ControlPicture.height) return;
    if (!ResizePicture(ControlPicture, width, height, ControlBackground)) throw std::bad_alloc();
}

void PaintControl(HWND control) {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(control, &paint);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, ControlPicture.bitmap);
    const RECT& r = paint.rcPaint;
    BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top,
           SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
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
    GdiFlush();
    ReplacePixels(ControlPicture.pixels, ControlBackground, face);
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
    if (AttachedControl) return ControlPicture.pixels;
    if (AttachedMemory) return BitmapPixels(AttachedMemory);
    return {};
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
    return GraphicControl(window, controlId) ? ControlPicture.pixels : PicturePixels{};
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
        if (!ResizePicture(ControlPicture, width, height, ControlBackground))
            throw std::bad_alloc();
        SetWindowPos(AttachedControl, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (AttachedMemory) {
        ResizeMemoryBitmap(width, height, ControlBackground);
    }
}
