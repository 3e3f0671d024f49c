/*
 * Shows a modal review dialog built at run time from an empty in-memory template.
 * ShowOutsideReachReview picks the system message font and runs the dialog with a Review record as
 * its parameter; ReviewProc hands that record to Build on WM_INITDIALOG. Build creates the intro
 * text, a read-only scrolling list of the lines and the two buttons, sizes them from text measured
 * in that font, and centres the dialog over its owner within the screen. Run ends the dialog with
 * IDOK, while Cancel or closing ends it with IDCANCEL, and the caller gets true only for IDOK. A
 * font created here is deleted once the dialog returns.
 */
#include "shell/win32/outside_reach_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/win32/wide_text.h"

namespace tamrel::win32ui {
namespace {

// Control id of the intro text, distinct from kReviewListId and from the IDOK and IDCANCEL
// buttons.
constexpr int kIntroId = 100;
constexpr int kMargin = 12;
constexpr int kGap = 8;
// The list's height is counted for at most this many lines.
constexpr int kMaxShownLines = 15;  // more scroll

// Passed as the dialog's init parameter; it lives on the caller's stack for the whole modal loop.
struct Review {
    const ReviewTexts* texts = nullptr;
    HFONT font = nullptr;
};

SIZE Measure(HDC dc, const std::wstring& text) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// Each child starts visible but zero-sized until Build moves it, and gets the dialog's font
// without a redraw.
HWND Child(HWND dialog, const wchar_t* cls, const std::wstring& text, DWORD style, int id, HFONT font) {
    HWND w = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (w) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return w;
}

// Creates the controls and sizes everything from the texts measured in the
// dialog's font: the list as wide as its longest line (up to most of the
// screen, longer lines wrap), the intro wrapped to that width, the buttons
// under them.
void Build(HWND dialog, Review& review) {
    const ReviewTexts& t = *review.texts;
    SetWindowTextW(dialog, WideFromUtf8(t.caption).c_str());
    std::wstring list;
    for (const auto& line : t.lines) list += (list.empty() ? L"" : L"\r\n") + WideFromUtf8(line);
    const std::wstring intro = WideFromUtf8(t.intro), run = WideFromUtf8(t.run), cancel = WideFromUtf8(t.cancel);

    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, review.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight;
    // Starts from half the intro's one-line width, so a long intro widens the dialog even when the
    // listed lines are short.
    int widest = Measure(dc, intro).cx / 2;
    for (const auto& line : t.lines) widest = std::max<int>(widest, Measure(dc, WideFromUtf8(line)).cx);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    // The edit's own margins and the scroll bar come on top of the text.
    const int listWidth = std::clamp(widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) +
                                         lineHeight * 2,
                                     320, std::max(320, screen * 3 / 4));
    RECT introRect{0, 0, listWidth, 0};
    // DT_CALCRECT only measures: introRect.bottom becomes the intro's wrapped height at the list's
    // width.
    DrawTextW(dc, intro.c_str(), -1, &introRect, DT_CALCRECT | DT_WORDBREAK);
    // Both buttons take the wider caption's width, plus one line height of padding on each side.
    const int buttonWidth = std::max(Measure(dc, run).cx, Measure(dc, cancel).cx) + 2 * lineHeight;
    const int buttonHeight = lineHeight + 10;
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);

    // Clamped to at least one line, so an empty list still shows a box.
    const int shown = std::clamp(static_cast<int>(t.lines.size()), 1, kMaxShownLines);
    // Example: 3 lines of height 16 with 2-pixel edges give 48 + 4 + 8 = 60.
    const int listHeight = shown * lineHeight + 2 * GetSystemMetrics(SM_CYEDGE) + lineHeight / 2;
    int y = kMargin;
    HWND introWindow = Child(dialog, L"STATIC", intro, SS_LEFT, kIntroId, review.font);
    MoveWindow(introWindow, kMargin, y, listWidth, introRect.bottom, FALSE);
    y += introRect.bottom + kGap;
    HWND listWindow = Child(dialog, L"EDIT", list,
                            WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_TABSTOP,
                            kReviewListId, review.font);
    MoveWindow(listWindow, kMargin, y, listWidth, listHeight, FALSE);
    SendMessageW(listWindow, EM_SETSEL, 0, 0);  // shown from its first line
    SendMessageW(listWindow, EM_SCROLLCARET, 0, 0);
    y += listHeight + kGap;
    // Cancel is created before Run, so it comes first in the tab order. It sits at the right edge,
    // with Run to its left.
    HWND cancelWindow = Child(dialog, L"BUTTON", cancel, BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, review.font);
    HWND runWindow = Child(dialog, L"BUTTON", run, BS_PUSHBUTTON | WS_TABSTOP, IDOK, review.font);
    const int right = kMargin + listWidth;
    MoveWindow(cancelWindow, right - buttonWidth, y, buttonWidth, buttonHeight, FALSE);
    MoveWindow(runWindow, right - 2 * buttonWidth - kGap, y, buttonWidth, buttonHeight, FALSE);
    y += buttonHeight + kMargin;

    RECT frame{0, 0, right + kMargin, y};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT owner{};
    HWND parent = GetWindow(dialog, GW_OWNER);
    // Without an owner, or when the owner's rectangle can't be read, the dialog centres on the
    // primary screen.
    if (!parent || !GetWindowRect(parent, &owner)) owner = RECT{0, 0, screen, GetSystemMetrics(SM_CYSCREEN)};
    // Centred over the owner, but whole on the screen.
    const int left = std::clamp<int>(owner.left + (owner.right - owner.left - width) / 2, 0,
                                     std::max(0, screen - width));
    // Example for left and top alike: an owner 600 tall at top 100 and a dialog 300 tall give 100
    // + 150 = 250. The result is clamped so the dialog stays whole on the screen and never above
    // or left of 0.
    const int top = std::clamp<int>(owner.top + (owner.bottom - owner.top - height) / 2, 0,
                                    std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER);
    SetFocus(cancelWindow);
}

INT_PTR CALLBACK ReviewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Build(dialog, *reinterpret_cast<Review*>(lParam));
            // FALSE tells the dialog manager not to set the default focus, because Build has
            // already focused Cancel.
            return FALSE;  // the focus is set
        case WM_COMMAND:
            // Both buttons end the dialog with their own id as the result.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            break;
        // Closing from the title bar or the system menu counts as Cancel.
        case WM_CLOSE:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

bool ShowOutsideReachReview(HWND owner, const ReviewTexts& texts) {
    // An empty dialog template: the controls are made and laid out when it
    // opens, from the measured texts.
    struct {
        // Followed by zero words for no menu, the default class and an empty title;
        // value-initialised, so the item count is 0.
        DLGTEMPLATE head;
        WORD menu, windowClass, title;
    } empty{};
    empty.head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    Review review{&texts, nullptr};
    // Uses the message font from the system's non-client metrics, or the stock GUI font when that
    // call or the font creation fails.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        review.font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (!review.font) review.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.head, owner, ReviewProc,
                                                   reinterpret_cast<LPARAM>(&review));
    // Only a font created here is deleted, never the stock object.
    if (review.font != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(review.font);
    return answer == IDOK;  // -1 (the window could not be made) starts nothing
}

}  // namespace tamrel::win32ui
