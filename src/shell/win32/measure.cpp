/*
 * Measures a string in the font its control uses, or in the default GUI font when the control
 * reports none. An empty string gets zero width but still the font's line height, because the
 * letter M is measured in its place.
 */
#include "shell/win32/measure.h"

namespace tamrel::win32ui {

SIZE MeasureText(HWND control, const std::wstring& text) {
    SIZE size{0, 0};
    HDC dc = GetDC(control);
    if (!dc) return size;
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring measured = text.empty() ? L"M" : text;
    if (!GetTextExtentPoint32W(dc, measured.c_str(), static_cast<int>(measured.size()), &size)) size = {0, 0};
    if (text.empty()) size.cx = 0;
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size;
}

}  // namespace tamrel::win32ui
