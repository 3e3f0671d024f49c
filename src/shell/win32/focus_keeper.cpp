#include "shell/win32/focus_keeper.h"

#include "shell/help_tools.h"
#include "shell/win32/help_ids.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"

namespace tamrel::win32ui {
namespace {

// Messages processed while the keeper comes forward: enough for what the
// activation posts, never an endless loop.
constexpr int kPendingMessageLimit = 200;
// Posted by the activation: the focus is handed on once the activation is
// complete, so that it cannot take the focus back afterwards.
constexpr UINT kHandOnMessage = WM_APP + 1;

}  // namespace

FocusKeeper::~FocusKeeper() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool FocusKeeper::create() {
    if (!RegisterWindowClass(instance_, TAMREL_FOCUS_KEEPER_CLASS, WindowProcOf<&FocusKeeper::onMessage>)) return false;
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, TAMREL_FOCUS_KEEPER_CLASS, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            instance_, this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, SW_SHOWNA);
    return true;
}

void FocusKeeper::comeForwardQuietly() {
    if (!hwnd_) return;
    handOn_ = false;
    SetForegroundWindow(hwnd_);
    MSG msg;
    for (int i = 0; i < kPendingMessageLimit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the main loop still has to see it
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    handOn_ = true;
}

void FocusKeeper::handOnFocus() {
    if (!handOn_ || !targets_) return;
    const Targets t = targets_();
    const bool mainVisible = t.main && IsWindowVisible(t.main);
    const bool editorVisible = t.editor && IsWindowVisible(t.editor);
    const bool editorEnabled = t.editor && IsWindowEnabled(t.editor);
    switch (ChooseFocusTarget(mainVisible, editorVisible, editorEnabled)) {
        case FocusTarget::Editor:
            SetForegroundWindow(GetAncestor(t.editor, GA_ROOT));
            SetFocus(t.editor);
            break;
        case FocusTarget::MainWindow: SetForegroundWindow(t.main); break;
        case FocusTarget::Nothing: break;
    }
}

LRESULT FocusKeeper::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NCCREATE: hwnd_ = hwnd; break;
        case WM_ACTIVATE:
            if (LOWORD(wp) == WA_INACTIVE) break;
            if (handOn_) PostMessageW(hwnd, kHandOnMessage, 0, 0);
            return 0;
        case kHandOnMessage: handOnFocus(); return 0;
        case WM_NCDESTROY: hwnd_ = nullptr; break;
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace tamrel::win32ui
