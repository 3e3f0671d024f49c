// The separate script window ("Maximize" in the editor's menu): the slot
// tabs, the editor and the Load, Save and Hide buttons move into a window of
// their own; "Minimize" or closing it puts them back on the Script page.
#include <windows.h>

#include "engine/scan_thread.h"
#include "i18n/ui_strings.h"
#include "shell/editor_rules.h"
#include "shell/win32/script_page.h"
#include "shell/win32/resource.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/wide_text.h"
#include "shell/window_sizing.h"

namespace tamrel::win32ui {
namespace {

// The controls that move, in the order they are laid out.
constexpr int kMovedControls[] = {IDC_SLOT_TABS, IDC_LOAD, IDC_SAVE_BUTTON, IDC_HIDE_ON_MAX, IDC_EDITOR};

}  // namespace

bool ScriptPage::hidesMainWindow() const { return scriptWindow_ && settings_.get(key::TamrelHideOnMaximize); }

void ScriptPage::destroyScriptWindow() {
    if (HWND window = scriptWindow_) {
        scriptWindow_ = nullptr;
        DestroyWindow(window);
    }
}

void ScriptPage::toggleScriptWindow() {
    if (scriptWindow_) closeScriptWindow();
    else openScriptWindow();
}

void ScriptPage::openScriptWindow() {
    if (scriptWindow_) return;
    const WindowRect stored{settings_.get(key::SEditorLeft), settings_.get(key::SEditorTop),
                            settings_.get(key::SEditorWidth), settings_.get(key::SEditorHeight)};
    const WindowRect place =
        ScriptWindowPlace(settings_.bit(key::SaveWinPosition, 0), stored,
                          {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    // No owner: the window has a taskbar button of its own.
    HWND window = CreateWindowExW(WS_EX_APPWINDOW | (settings_.bit(key::SOT, 2) ? WS_EX_TOPMOST : 0),
                                  kScriptWindowClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left,
                                  place.top, place.width, place.height, nullptr, nullptr, instance_, this);
    if (!window) return;
    // item() looks in the script window first, so the controls are found
    // before they move and after.
    HWND moved[std::size(kMovedControls)];
    for (size_t i = 0; i < std::size(kMovedControls); ++i) moved[i] = item(kMovedControls[i]);
    scriptWindow_ = window;
    for (HWND control : moved) SetParent(control, window);
    ShowWindow(item(IDC_HIDE_ON_MAX), SW_SHOW);
    shownFileChanged(FileNameOnly(controller_->shownSlot()->ScriptFileName));
    layoutScriptWindow();
    layout();
    // At start-up the main window is not shown yet: the option, not its
    // visibility, says which way the button acts.
    const bool hideMain = settings_.get(key::TamrelHideOnMaximize);
    if (hideMain) ShowWindow(main_, SW_HIDE);
    setControlText(IDC_HIDE_ON_MAX, text(hideMain ? ui::kButtonShow : ui::kButtonHide));
    layoutScriptWindow();
    ShowWindow(window, SW_SHOW);
    focusEditor();
}

void ScriptPage::rememberScriptWindowPlace() {
    if (!scriptWindow_) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(scriptWindow_, &placement)) return;
    const RECT& r = placement.rcNormalPosition;  // the restored place, also when maximised
    settings_.set(key::SEditorLeft, r.left);
    settings_.set(key::SEditorTop, r.top);
    settings_.set(key::SEditorWidth, r.right - r.left);
    settings_.set(key::SEditorHeight, r.bottom - r.top);
}

void ScriptPage::closeScriptWindow() {
    if (!scriptWindow_) return;
    rememberScriptWindowPlace();
    HWND window = scriptWindow_;
    HWND moved[std::size(kMovedControls)];
    for (size_t i = 0; i < std::size(kMovedControls); ++i) moved[i] = item(kMovedControls[i]);
    for (HWND control : moved) SetParent(control, page_);
    ShowWindow(item(IDC_HIDE_ON_MAX), SW_HIDE);
    scriptWindow_ = nullptr;
    layout();
    ShowWindow(main_, SW_SHOW);
    DestroyWindow(window);
    focusEditor();
}

void ScriptPage::layoutScriptWindow() {
    RECT c;
    if (!scriptWindow_ || !GetClientRect(scriptWindow_, &c)) return;
    const int line = LineHeight(item(IDC_LOAD));
    const int tabHeight = line + 5;
    SetWindowPos(item(IDC_SLOT_TABS), nullptr, 0, 0, c.right, tabHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    RowLayout buttons(0, tabHeight + 1, c.right, 3, line);
    buttons.place({{item(IDC_LOAD)}, {item(IDC_SAVE_BUTTON)}, {item(IDC_HIDE_ON_MAX)}});
    const int top = buttons.bottom();
    SetWindowPos(item(IDC_EDITOR), nullptr, 0, top, c.right, c.bottom > top ? c.bottom - top : 0,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScriptPage::toggleMainWindowFromScriptWindow() {
    const bool show = !IsWindowVisible(main_);
    ShowWindow(main_, show ? SW_SHOW : SW_HIDE);
    setControlText(IDC_HIDE_ON_MAX, text(show ? ui::kButtonHide : ui::kButtonShow));
    layoutScriptWindow();  // the new caption may be wider
}

LRESULT ScriptPage::scriptWindowMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (hwnd != scriptWindow_) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_SIZE: layoutScriptWindow(); return 0;
        case WM_CLOSE: closeScriptWindow(); return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == IDC_HIDE_ON_MAX) {
                toggleMainWindowFromScriptWindow();
                return 0;
            }
            [[fallthrough]];
        // The moved controls talk to their parent: this window answers as
        // the Script page would.
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            const INT_PTR answer = handlePage(page_, msg, wp, lp);
            if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) {
                if (answer) return answer;
                break;
            }
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace tamrel::win32ui
