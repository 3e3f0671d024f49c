// The main window's side tools: made after the hotkeys and the clicker.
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

}  // namespace tamrel::win32ui
