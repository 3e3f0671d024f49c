#include "shell/win32/disabled_selection.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace tamrel::win32ui {
namespace {

// Where a character of a multi-line edit control starts, or nothing when
// the control does not know (out of range).
bool CharPosition(HWND edit, DWORD index, POINT& at) {
    const LRESULT r = SendMessageW(edit, EM_POSFROMCHAR, index, 0);
    if (r == -1) return false;
    at.x = static_cast<short>(LOWORD(r));
    at.y = static_cast<short>(HIWORD(r));
    return true;
}

// The selection of a disabled editor is the run's mark, one character: its
// cell in the selection's colours. A mark at a line's end (an empty line's)
// shows as one blank cell there.
void PaintMarkedCell(HWND edit, HDC dc) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (end <= start) return;
    const auto line = static_cast<WPARAM>(SendMessageW(edit, EM_LINEFROMCHAR, start, 0));
    const auto lineStart = static_cast<DWORD>(SendMessageW(edit, EM_LINEINDEX, line, 0));
    const auto lineLength = static_cast<DWORD>(SendMessageW(edit, EM_LINELENGTH, lineStart, 0));
    std::wstring text(std::max<DWORD>(lineLength, 1) + 1, L'\0');
    *reinterpret_cast<WORD*>(text.data()) = static_cast<WORD>(std::min<size_t>(text.size(), 0xFFFF));
    const auto copied = static_cast<DWORD>(SendMessageW(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    const DWORD column = start - lineStart;

    SIZE size{};
    GetTextExtentPoint32W(dc, L" ", 1, &size);
    int width = size.cx;
    wchar_t c = L' ';
    POINT at{};
    if (column < copied) {
        if (!CharPosition(edit, start, at)) return;
        c = text[column];
        POINT next{};
        if (column + 1 < copied && CharPosition(edit, start + 1, next) && next.y == at.y && next.x > at.x)
            width = next.x - at.x;
        else if (c != L'\t' && GetTextExtentPoint32W(dc, &c, 1, &size))
            width = size.cx;
        if (c == L'\t') c = L' ';
    } else if (copied > 0) {
        // Past the last character: after its cell.
        if (!CharPosition(edit, lineStart + copied - 1, at)) return;
        GetTextExtentPoint32W(dc, &text[copied - 1], 1, &size);
        at.x += size.cx;
    } else if (!CharPosition(edit, lineStart, at)) {
        return;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const RECT cell{at.x, at.y, at.x + width, at.y + metrics.tmHeight};
    ExtTextOutW(dc, at.x, at.y, ETO_OPAQUE | ETO_CLIPPED, &cell, &c, 1, nullptr);
}

}  // namespace

LRESULT PaintWithDisabledSelection(HWND edit, WPARAM wp, LPARAM lp) {
    if (IsWindowEnabled(edit) || wp) return DefSubclassProc(edit, WM_PAINT, wp, lp);
    // The control paints into the DC it is given, so the mark goes into the
    // same paint, clipped to what needed painting.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(edit, &ps);
    if (!dc) return 0;
    const LRESULT result = DefSubclassProc(edit, WM_PAINT, reinterpret_cast<WPARAM>(dc), lp);
    const int saved = SaveDC(dc);
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    IntersectClipRect(dc, format.left, format.top, format.right, format.bottom);
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0))) SelectObject(dc, font);
    PaintMarkedCell(edit, dc);
    RestoreDC(dc, saved);
    EndPaint(edit, &ps);
    return result;
}

}  // namespace tamrel::win32ui
