// The main window's pages other than Script: the side tools (made after the
// hotkeys and the clicker), where the pages' groups go, from their measured
// text, and the size a page holds the window at.
#include <algorithm>

#include "shell/win32/main_window.h"
#include "shell/win32/page_groups.h"
#include "shell/win32/resource.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/side_tools_ids.h"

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
    h.startShownScript = [this] { scriptPage_->startIfStopped(); };
    h.errorBox = [this](const std::string& caption, const std::string& message) { errorBox(caption, message); };
    sideTools_ = std::make_unique<SideToolsView>(std::move(h));
    sideTools_->create();
}

void MainWindow::layoutOtherPages() {
    StackGroups(pages_[0], {{IDC_CLICKER_GROUP, 92}, {IDC_SCREENSHOT_GROUP, 74}});
    // The clicker's rows may need more than their share of the page: the
    // screenshot group then starts below them.
    if (clicker_) {
        clicker_->layout();
        PlaceBelow(pages_[0], IDC_CLICKER_GROUP, IDC_SCREENSHOT_GROUP);
    }
    StackGroups(pages_[2], {{IDC_ALARM_GROUP, 40}, {IDC_AUTOMOVE_GROUP, 50}, {IDC_GMPAGE_GROUP, 32},
                            {IDC_PANELS_GROUP, 22}, {IDC_RUNLOGIN_GROUP, 54}});
    if (sideTools_) sideTools_->layout();
    if (launcher_) launcher_->layout();
    StackGroups(pages_[3], {{IDC_HOTKEY_GROUP, 1}});
    // The hotkey list fills its group below the caption.
    if (HWND group = item(IDC_HOTKEY_GROUP)) {
        RECT g;
        GetWindowRect(group, &g);
        MapWindowPoints(nullptr, pages_[3], reinterpret_cast<POINT*>(&g), 2);
        const int margin = GroupMargin(group), caption = MeasureText(group, L"Hj").cy;
        SetWindowPos(item(IDC_HOTKEY_LIST), nullptr, g.left + margin, g.top + caption + margin,
                     std::max<int>(g.right - g.left - 2 * margin, 0),
                     std::max<int>(g.bottom - g.top - caption - 2 * margin, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (addPage_) addPage_->layout();
    fitHeldPage();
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
