// The main window's part in the character panel: what the panel is given.
#include "shell/win32/main_window.h"

namespace tamrel::win32ui {

// Only the pointers are kept, so the three objects must outlive the window. This must run before
// create(), because createCharPanel makes no panel without clientValues_.
void MainWindow::setClientValues(ClientMemoryValues& values, RecordList& objects, RecordList& targets) {
    clientValues_ = &values;
    lastObjects_ = &objects;
    lastTargets_ = &targets;
}

void MainWindow::createCharPanel() {
    // Without client values there is no panel, and charPanel_ stays empty; every other use checks
    // it.
    if (!clientValues_) return;
    CharPanelView::Host h;
    h.instance = instance_;
    h.main = hwnd_;
    h.messages = &messages_;
    h.settings = &settings_;
    h.runtime = &runtime_;
    h.controller = controller_.get();
    h.reader = &clientValues_->reader();
    h.objects = lastObjects_;
    h.targets = lastTargets_;
    // Both callbacks look up scriptPage_ when they are called, not when the panel is built.
    h.insertIntoEditor = [this](const std::string& text1251) { scriptPage_->insertIntoEditor(text1251); };
    h.variables = [this] { return scriptPage_->variableRows(); };
    charPanel_ = std::make_unique<CharPanelView>(std::move(h));
    charPanel_->installMenus(menu_);
}

}  // namespace tamrel::win32ui
