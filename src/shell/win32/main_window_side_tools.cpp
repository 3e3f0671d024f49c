// The main window's side tools: made after the hotkeys and the clicker.
#include <algorithm>

#include "shell/win32/main_window.h"
#include "shell/win32/resource.h"

namespace tamrel::win32ui {

void MainWindow::createSideTools() {
    SideToolsView::Host h;
    h.instance = instance_;
    h.main = hwnd_;
    h.generalPage = pages_[0];
    h.miscPage = pages_[2];
    h.runtime = &runtime_;
    h.controller = controller_.get();
    h.settings = &settings_;
    // The alarm starts the shown script as its Start button does, when it
    // does not run already.
    h.startShownScript = [this] {
        if (IsDlgButtonChecked(scriptPage_, IDC_START) == BST_CHECKED) return;
        setStartDown(true);
        controller_->startToggled(true);
    };
    h.errorBox = [this](const std::string& caption, const std::string& message) { errorBox(caption, message); };
    sideTools_ = std::make_unique<SideToolsView>(std::move(h));
    sideTools_->create();
}

WindowSize MainWindow::heldSize() const {
    return {kMinWindowSize.width, kMinWindowSize.height + heldExtra_[page_]};
}

void MainWindow::fitHeldPage() {
    if (!holdMinimum_ || fittingPage_ || page_ < 0 || page_ >= 5 || !pages_[page_]) return;
    fittingPage_ = true;
    // Groups spread by share may ask for a little more once the page grew;
    // the screen's height bounds the growth.
    for (int pass = 0; pass < 16; ++pass) {
        HWND page = pages_[page_];
        RECT inside;
        GetClientRect(page, &inside);
        int bottom = 0;
        for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            RECT r;
            if (!IsWindowVisible(c) || !GetWindowRect(c, &r)) continue;
            MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
            bottom = std::max<int>(bottom, r.bottom);
        }
        const int overflow = bottom + 2 - inside.bottom;
        if (overflow <= 0) break;
        heldExtra_[page_] = std::min(heldExtra_[page_] + overflow, GetSystemMetrics(SM_CYSCREEN));
        SetWindowPos(hwnd_, nullptr, 0, 0, heldSize().width, heldSize().height, SWP_NOMOVE | SWP_NOZORDER);
        layoutPages();
    }
    fittingPage_ = false;
}

}  // namespace tamrel::win32ui
