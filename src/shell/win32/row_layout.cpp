/*
 * Measures controls' text in their own fonts and positions the controls in rows. FittingWidth adds
 * a frame allowance per control class to MeasureText's width. RowLayout turns each RowCell into a
 * width, given or fitted, lets FlowLayout assign x positions and line numbers, moves every window,
 * then advances its own y for the next row. The line height is fixed by the constructor or by the
 * first control placed. FitDroppedList and ColumnTitleWidth size combo lists and list-view headers
 * on their own.
 */
#include "shell/win32/row_layout.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "shell/row_flow.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {
namespace {

// The name starts empty, so a failed lookup matches no class and FittingWidth takes its default
// branch.
std::wstring ClassOf(HWND control) {
    wchar_t name[64] = L"";
    GetClassNameW(control, name, 64);
    return name;
}

// The control's font in a screen DC; the caller ends it.
struct FontDC {
    // A control without a font of its own (WM_GETFONT gives null) is measured with
    // DEFAULT_GUI_FONT.
    explicit FontDC(HWND control) : control(control), dc(GetDC(control)) {
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        if (dc) old = SelectObject(dc, font);
    }
    // Puts the previous font back before releasing the DC.
    ~FontDC() {
        if (!dc) return;
        SelectObject(dc, old);
        ReleaseDC(control, dc);
    }
    // Zeroed metrics when no DC was obtained.
    TEXTMETRICW metrics() const {
        TEXTMETRICW tm{};
        if (dc) GetTextMetricsW(dc, &tm);
        return tm;
    }
    HWND control;
    HDC dc;
    HGDIOBJ old = nullptr;
};

}  // namespace

SIZE MeasureText(HWND control, std::wstring_view text) {
    FontDC f(control);
    SIZE size{0, 0};
    // With no DC the size is 0 x 0.
    if (!f.dc) return size;
    // Measured as the controls draw it: an "&" marks a mnemonic and takes no room.
    std::wstring shown(text);
    RECT r{0, 0, 0, 0};
    DrawTextW(f.dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    size.cx = r.right - r.left;
    size.cy = r.bottom - r.top;
    // An empty text still reports one line's height.
    if (size.cy == 0) size.cy = f.metrics().tmHeight;
    return size;
}

// Text width plus an allowance for the control's class. For a check box with a 13-pixel check, an
// average character of 6, text of 50 and an edge of 2, the width is 13 + 3 + 50 + 4 = 70.
int FittingWidth(HWND control, std::wstring_view text, bool useText) {
    const std::wstring caption = useText ? std::wstring(text) : WindowText(control);
    const std::wstring kind = ClassOf(control);
    const int textWidth = MeasureText(control, caption).cx;
    const int edge = GetSystemMetrics(SM_CXEDGE);
    TEXTMETRICW tm;
    {
        FontDC f(control);
        tm = f.metrics();
    }
    // A zeroed metric (no DC) counts as 1.
    const int average = std::max<int>(tm.tmAveCharWidth, 1);
    if (_wcsicmp(kind.c_str(), WC_BUTTONW) == 0) {
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const LONG type = style & BS_TYPEMASK;
        // A push-like check box or radio button is measured as a push button.
        const bool box = !(style & BS_PUSHLIKE) &&
                         (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                          type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
        if (box) return GetSystemMetrics(SM_CXMENUCHECK) + average / 2 + textWidth + 2 * edge;
        if (type == BS_GROUPBOX) return textWidth + 4 * average;
        // A push button: its frame and a pixel of room either side.
        return textWidth + 4 * edge + 2;
    }
    if (_wcsicmp(kind.c_str(), WC_STATICW) == 0) return textWidth + 1;
    if (_wcsicmp(kind.c_str(), WC_EDITW) == 0) {
        const auto margins = SendMessageW(control, EM_GETMARGINS, 0, 0);
        // The edit box's own left and right margins, from the low and high words of EM_GETMARGINS.
        return textWidth + LOWORD(margins) + HIWORD(margins) + 4 * edge + 2;
    }
    if (_wcsicmp(kind.c_str(), WC_COMBOBOXW) == 0) return textWidth + GetSystemMetrics(SM_CXVSCROLL) + 4 * edge + average;
    // Any other class gets two average characters of room.
    return textWidth + 2 * average;
}

// Items that are empty or cannot be read are skipped. An empty list still opens as wide as the
// box.
void FitDroppedList(HWND combo) {
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    int widest = 0;
    {
        FontDC f(combo);
        for (int i = 0; f.dc && i < count; ++i) {
            const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
            if (length <= 0) continue;
            // One extra character for the terminating null that CB_GETLBTEXT writes.
            std::wstring item(static_cast<size_t>(length) + 1, L'\0');
            const auto got = SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
            if (got <= 0) continue;
            SIZE size{0, 0};
            if (GetTextExtentPoint32W(f.dc, item.c_str(), static_cast<int>(got), &size)) widest = std::max<int>(widest, size.cx);
        }
    }
    RECT r;
    GetWindowRect(combo, &r);
    // The list's frame, its scroll bar and the items' margins.
    const int wanted = widest + GetSystemMetrics(SM_CXVSCROLL) + 4 * GetSystemMetrics(SM_CXEDGE) + 4;
    SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max<int>(wanted, r.right - r.left)), 0);
}

int ColumnTitleWidth(HWND listView, std::wstring_view title) {
    const std::wstring text(title);
    // Measured by the list view itself, in its own font.
    const auto width = SendMessageW(listView, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return static_cast<int>(width) + 6 * GetSystemMetrics(SM_CXEDGE);
}

// For example, a 16-pixel font with 2-pixel edges gives 16 + 4 + 2 = 22.
int LineHeight(HWND control) {
    FontDC f(control);
    const TEXTMETRICW tm = f.metrics();
    // A one-line edit box or button: the text, its frame and a pixel of
    // room above and below.
    return tm.tmHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
}

namespace {

std::vector<FlowPlace> Flow(const std::vector<RowCell>& cells, int available, int gap) {
    std::vector<FlowItem> items;
    items.reserve(cells.size());
    // A width of 0 or less means the control's fitted width.
    for (const RowCell& c : cells) items.push_back({c.width > 0 ? c.width : FittingWidth(c.control), c.stretch});
    return FlowLayout(items, available, gap);
}

}  // namespace

int RowLayout::lines(const std::vector<RowCell>& cells) const {
    const auto places = Flow(cells, right_ - left_, gap_);
    // No cells take no lines. Otherwise the count is the last place's line plus one.
    return places.empty() ? 0 : places.back().line + 1;
}

// An empty row places nothing and leaves y where it was. The line height is fixed here at most
// once.
int RowLayout::place(const std::vector<RowCell>& cells) {
    if (cells.empty()) return 0;
    if (lineHeight_ <= 0) lineHeight_ = LineHeight(cells.front().control);
    const auto places = Flow(cells, right_ - left_, gap_);
    int lines = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const FlowPlace& p = places[i];
        lines = std::max(lines, p.line + 1);
        const int x = left_ + p.x, y = y_ + p.line * (lineHeight_ + gap_);
        // A combo box's height is that of its open list; its closed field
        // takes the line height by itself.
        const bool combo = _wcsicmp(ClassOf(cells[i].control).c_str(), WC_COMBOBOXW) == 0;
        if (combo) {
            // The closed field takes the line's height, not more.
            RECT field;
            GetWindowRect(cells[i].control, &field);
            // Index -1 asks for the height of the selection field. The rest of the window's height
            // is the frame.
            const auto item = SendMessageW(cells[i].control, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
            const int frame = static_cast<int>(field.bottom - field.top) - static_cast<int>(item);
            // For example, a 24-pixel box with an 18-pixel field has a frame of 6. On a 22-pixel
            // line the field is set to 16.
            if (item > 0 && frame > 0 && field.bottom - field.top != lineHeight_)
                SendMessageW(cells[i].control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(lineHeight_ - frame, 1));
        }
        // A combo box is given ten lines of height, which becomes the height of its open list.
        SetWindowPos(cells[i].control, nullptr, x, y, p.width, combo ? lineHeight_ * 10 : lineHeight_,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Two lines at a height of 22 and a gap of 3 move y down by 50.
    y_ += lines * (lineHeight_ + gap_);
    return lines;
}

}  // namespace tamrel::win32ui
