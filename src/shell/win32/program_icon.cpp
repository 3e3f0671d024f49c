/*
 * Draws the program's icon at run time. A one-bit mask and a colour bitmap are painted through one
 * memory DC, then joined by CreateIconIndirect, which copies them, so both bitmaps are deleted
 * before returning.
 */
#include "shell/win32/program_icon.h"

namespace tamrel::win32ui {

HICON MakeProgramIcon() {
    // A 32 x 32 icon drawn here: a blue disc with a white "T".
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, 32, 32);
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
    ReleaseDC(nullptr, screen);
    // Any failed GDI object releases the others and yields no icon.
    if (!dc || !colour || !mask) {
        if (dc) DeleteDC(dc);
        if (colour) DeleteObject(colour);
        if (mask) DeleteObject(mask);
        return nullptr;
    }
    // In the AND mask, black keeps the icon's pixel and white lets the background through, so only
    // the disc is opaque.
    HGDIOBJ old = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, 32, 32, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Ellipse(dc, 1, 1, 31, 31);
    SelectObject(dc, colour);
    // Black outside the disc leaves the background unchanged where the mask is white.
    PatBlt(dc, 0, 0, 32, 32, BLACKNESS);
    HBRUSH blue = CreateSolidBrush(RGB(30, 80, 170));
    SelectObject(dc, blue);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, 1, 1, 32, 32);
    RECT bar{9, 8, 23, 12}, stem{14, 8, 18, 25};
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(dc, &stem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The original bitmap is restored before the DC is deleted, so neither bitmap stays selected
    // when the icon is built.
    SelectObject(dc, old);
    DeleteObject(blue);
    DeleteDC(dc);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

}  // namespace tamrel::win32ui
