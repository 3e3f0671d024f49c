#include "shell/win32/disabled_selection.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace tamrel::win32ui {
namespace {

// The painted cells are bounded, as a mark is one character.
constexpr DWORD kMostCells = 256;

// Where a character of a multi-line edit control starts, or nothing when
// the control does not know (out of range).
bool CharPosition(HWND edit, DWORD index, POINT& at) {
    const LRESULT r = SendMessageW(edit, EM_POSFROMCHAR, index, 0);
    if (r == -1) return false;
    at.x = static_cast<short>(LOWORD(r));
    at.y = static_cast<short>(HIWORD(r));
    return true;
}

void PaintSelectedCells(HWND edit, HDC dc) {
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

    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE space{};
    GetTextExtentPoint32W(dc, L" ", 1, &space);
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    // A selection that reaches the line's end (an empty line's mark, too)
    // shows as one blank cell there.
    const DWORD lineEnd = lineStart + copied;
    const DWORD stop = std::min({end, lineEnd + 1, start + kMostCells});
    for (DWORD i = start; i < stop; ++i) {
        POINT at{};
        if (!CharPosition(edit, i < lineEnd ? i : lineStart, at)) return;
        wchar_t c = i < lineEnd ? text[i - lineStart] : L' ';
        int width = space.cx;
        POINT next{};
        if (i < lineEnd) {
            if (i + 1 < lineEnd && CharPosition(edit, i + 1, next) && next.y == at.y && next.x > at.x) {
                width = next.x - at.x;
            } else if (c != L'\t') {
                SIZE size{};
                if (GetTextExtentPoint32W(dc, &c, 1, &size)) width = size.cx;
            }
        } else if (copied > 0) {
            // Past the last character: after its cell.
            POINT last{};
            if (!CharPosition(edit, lineEnd - 1, last)) return;
            SIZE size{};
            GetTextExtentPoint32W(dc, &text[copied - 1], 1, &size);
            at.x = last.x + size.cx;
            at.y = last.y;
        }
        if (c == L'\t') c = L' ';
        const RECT cell{at.x, at.y, at.x + width, at.y + metrics.tmHeight};
        ExtTextOutW(dc, at.x, at.y, ETO_OPAQUE | ETO_CLIPPED, &cell, &c, 1, nullptr);
    }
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
    PaintSelectedCells(edit, dc);
    RestoreDC(dc, saved);
    EndPaint(edit, &ps);
    return result;
}

}  // namespace tamrel::win32ui
