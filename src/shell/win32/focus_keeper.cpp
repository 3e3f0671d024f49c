#include "shell/win32/focus_keeper.h"

#include "shell/help_tools.h"
#include "shell/win32/help_ids.h"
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
    if (!RegisterWindowClass(instance_, TAMREL_FOCUS_KEEPER_CLASS, WindowProc)) return false;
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

LRESULT CALLBACK FocusKeeper::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<FocusKeeper*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FocusKeeper*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) {
        if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) {
            if (self->handOn_) PostMessageW(hwnd, kHandOnMessage, 0, 0);
            return 0;
        }
        if (msg == kHandOnMessage) {
            self->handOnFocus();
            return 0;
        }
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace tamrel::win32ui
