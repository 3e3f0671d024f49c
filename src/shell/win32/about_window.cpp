/*
 * Creates the About window on its first show, then on each show or language change fills its
 * labels and close button and sizes the window around them. Closing only hides it; hwnd_ is
 * cleared when the system destroys the window, so a later show creates it again.
 */
#include "shell/win32/about_window.h"

#include <algorithm>
#include <string>

#include "i18n/help_texts.h"
#include "shell/help_tools.h"
#include "shell/win32/help_ids.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"

namespace tamrel::win32ui {
namespace {

constexpr int kMargin = 12, kGap = 6;
// fillAndLayout pairs these with its texts array by position, so both must keep the same order.
constexpr int kLabels[] = {IDC_ABOUT_NAME, IDC_ABOUT_PURPOSE, IDC_ABOUT_VERSION, IDC_ABOUT_RELEASED};

}  // namespace

AboutWindow::AboutWindow(HINSTANCE instance, HWND mainWindow, const Messages& messages)
    : instance_(instance), main_(mainWindow), messages_(messages) {}

AboutWindow::~AboutWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool AboutWindow::create() {
    // A failed registration or creation leaves hwnd_ null, so show returns without showing
    // anything.
    if (!RegisterWindowClass(instance_, TAMREL_ABOUT_CLASS, WindowProcOf<&AboutWindow::handle>)) return false;
    hwnd_ = CreateWindowExW(WS_EX_DLGMODALFRAME, TAMREL_ABOUT_CLASS, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                            100, 100, main_, nullptr, instance_, this);
    if (!hwnd_) return false;
    const HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    for (int id : kLabels) {
        // Controls start at placeholder sizes; fillAndLayout gives them their real ones.
        HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 10, 10, hwnd_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        if (label) SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    HWND close = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 10,
                                 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_ABOUT_CLOSE)), instance_,
                                 nullptr);
    if (close) SendMessageW(close, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return true;
}

void AboutWindow::show(bool activate) {
    if (!hwnd_ && !create()) return;
    fillAndLayout();
    ShowWindow(hwnd_, activate ? SW_SHOW : SW_SHOWNA);
}

void AboutWindow::applyLanguage() {
    // A hidden window is refreshed at its next show instead, since show always fills and lays it
    // out.
    if (hwnd_ && IsWindowVisible(hwnd_)) fillAndLayout();
}

void AboutWindow::fillAndLayout() {
    auto text = [&](int number) { return WideFromUtf8(messages_.text(number)); };
    const std::wstring texts[] = {
        WideFromUtf8(std::string(kProgramName)),
        text(ui::kAboutPurpose),
        text(ui::kAboutVersion) + L" " + WideFromUtf8(std::string(kProgramVersion)),
        text(ui::kAboutReleased) + L": " + WideFromUtf8(std::string(kReleaseDate)),
    };
    SetWindowTextW(hwnd_, text(ui::kAboutCaption).c_str());
    int width = 0;
    for (size_t i = 0; i < std::size(kLabels); ++i) {
        HWND label = GetDlgItem(hwnd_, kLabels[i]);
        SetWindowTextW(label, texts[i].c_str());
        width = std::max(width, FittingWidth(label));
    }
    HWND close = GetDlgItem(hwnd_, IDC_ABOUT_CLOSE);
    SetWindowTextW(close, text(ui::kAboutClose).c_str());
    // The close button is at least 75 pixels wide, and the content widens to it when the labels
    // are narrower.
    const int buttonWidth = std::max(FittingWidth(close), 75);
    width = std::max(width, buttonWidth);

    RowLayout rows(kMargin, kMargin, kMargin + width, kGap);
    for (int id : kLabels) rows.place({{GetDlgItem(hwnd_, id), width}});
    rows.skip(kGap);
    const int buttonTop = rows.bottom();
    const int buttonHeight = LineHeight(close);
    MoveWindow(close, kMargin + width - buttonWidth, buttonTop, buttonWidth, buttonHeight, TRUE);

    // AdjustWindowRectEx adds the caption and frame, so the client area is exactly the content
    // plus margins.
    RECT frame{0, 0, width + 2 * kMargin, buttonTop + buttonHeight + kMargin};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    RECT main{};
    GetWindowRect(main_, &main);
    // Centred across and a third of the way down the main window; when the main window is smaller,
    // the window sits at its left or top edge instead.
    const int x = main.left + std::max(0, static_cast<int>(main.right - main.left - w) / 2);
    const int y = main.top + std::max(0, static_cast<int>(main.bottom - main.top - h) / 3);
    SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT AboutWindow::handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // WM_NCCREATE arrives before CreateWindowExW returns, so the messages that follow already have
    // hwnd_ set.
    if (msg == WM_NCCREATE) hwnd_ = hwnd;
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wp) == IDC_ABOUT_CLOSE) ShowWindow(hwnd_, SW_HIDE);
            return 0;
        case WM_CLOSE: ShowWindow(hwnd_, SW_HIDE); return 0;
        case WM_NCDESTROY: {
            // Default processing runs while the handle is still valid; clearing hwnd_ afterwards
            // keeps the destructor from destroying it again.
            const LRESULT result = DefWindowProcW(hwnd_, msg, wp, lp);
            hwnd_ = nullptr;
            return result;
        }
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace tamrel::win32ui
