// What the hotkeys do when they fire: on the main thread, from the message
// loop, with the main window's own controls.

#include "client/client_toggles.h"
#include "client/client_versions.h"
#include "i18n/hotkey_texts.h"
#include "i18n/ui_strings.h"
#include "shell/win32/main_window.h"
#include "shell/win32/resource.h"
#include "shell/win32/wide_text.h"

namespace tamrel::win32ui {
namespace {

// Puts text on the clipboard; false when any step fails.
bool CopyToClipboard(HWND owner, const std::wstring& text) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return false;
    }
    memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    const bool done = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory);
    if (!done) GlobalFree(memory);  // the clipboard owns it only when set
    CloseClipboard();
    return done;
}

}  // namespace

void MainWindow::hotkeyFired(int entry) {
    using A = HotkeyAction;
    const A action = HotkeyTable::ActionOf(entry);
    switch (action) {
        case A::Screenshot: sideTools_->takeScreenshot(); break;
        case A::StartScript: {
            const bool down = IsDlgButtonChecked(scriptPage_, IDC_START) != BST_CHECKED;
            setStartDown(down);
            controller_->startToggled(down);
            break;
        }
        case A::MacroRecord: recordMacro(); break;
        case A::MacroStop: stopMacro(); break;
        case A::MacroPlay: playMacro(); break;
        case A::ShowNames: switchClientToggle(ClientToggle::Names); break;
        case A::AutoMove1: sideTools_->autoMove(1); break;
        case A::AutoMove2: sideTools_->autoMove(2); break;
        case A::AutoMove3: sideTools_->autoMove(3); break;
        case A::SetAutoMove1: sideTools_->setAutoMovePoint(1); break;
        case A::SetAutoMove2: sideTools_->setAutoMovePoint(2); break;
        case A::SetAutoMove3: sideTools_->setAutoMovePoint(3); break;
        case A::Button1:
        case A::Button2:
        case A::Button3:
        case A::Button4:
        case A::Button5: clicker_->toggleChannel(static_cast<int>(action) - static_cast<int>(A::Button1) + 1); break;
        case A::MessageBar: sideTools_->toggleMacroBar(); break;
        case A::SwitchWindow: switchToClient(); break;
        case A::PauseScript: command(ID_PAUSE_CURRENT); break;
        case A::CharPanel:
            if (charPanel_) charPanel_->toggle();
            break;
        case A::LockAllScripts: lockAllScripts(); break;
        case A::CopyConsoleText: copyConsoleText(); break;
        case A::Transparency: switchClientToggle(ClientToggle::Transparency); break;
        case A::Pathfinding: switchClientToggle(ClientToggle::Pathfind); break;
        case A::CriminalActions: switchClientToggle(ClientToggle::Criminal); break;
        case A::AlwaysRun: switchClientToggle(ClientToggle::AlwaysRun); break;
        case A::SlotScript: controller_->slotHotkey(entry - kFirstSlotHotkey); break;
    }
}

void MainWindow::switchClientToggle(ClientToggle toggle) {
    if (charPanel_) return charPanel_->switchClientToggle(toggle);  // keeps the menu's check mark
    ClientAddresses addresses;
    ClientMemoryReader reader(runtime_.platform.processes(), addresses);
    SwitchClientToggle(runtime_.platform, reader, runtime_.options.clientVersion, toggle);
}

// The program and a client take turns in front.
void MainWindow::switchToClient() {
    if (GetForegroundWindow() != hwnd_) {
        ShowWindow(hwnd_, SW_SHOW);
        ShowWindow(hwnd_, SW_RESTORE);
        SetForegroundWindow(hwnd_);
        return;
    }
    platform::WindowHandle target = 0;
    switch (settings_.get(key::ShowCharParamsScript)) {
        case 0: target = controller_->shownSlot()->WorkWindow; break;
        case 1: target = controller_->firstClientWindow(); break;
        default: target = controller_->lastClientWindow(); break;
    }
    if (target) runtime_.platform.windows().setForeground(target);
}

void MainWindow::lockAllScripts() {
    const platform::WindowHandle under =
        runtime_.platform.windows().windowFromPoint(runtime_.platform.input().cursorPos());
    if (!under) {
        errorBox(kErrorCaption, messages_.text(ui::kNoWorkWindow));
        return;
    }
    controller_->bindLastClient(under);
    for (int n : controller_->tabs().numbers())
        if (auto t = controller_->slotAt(n)) controller_->bindSlot(*t, under, true);
}

void MainWindow::copyConsoleText() {
    ClientAddresses addresses;
    ClientMemoryReader reader(runtime_.platform.processes(), addresses);
    const auto console = FirstClientConsoleText(runtime_.platform, reader, runtime_.options.clientVersion);
    const std::wstring copied = console ? WideFromScript(*console) : text(ui::kErrorReadingMemory);
    CopyToClipboard(hwnd_, copied);
}

void MainWindow::keyTextsChanged() {
    // The macro items show their hotkeys: "Record (Alt + Insert)".
    if (macroMenu_)
        macroMenu_->setHotkeyTexts(hotkeys_->shownKeyText(2), hotkeys_->shownKeyText(3), hotkeys_->shownKeyText(4));
    std::array<std::string, 5> buttons;
    for (int i = 0; i < 5; ++i) buttons[static_cast<size_t>(i)] = hotkeys_->shownKeyText(7 + i);
    clicker_->setStartHints(buttons);
}

}  // namespace tamrel::win32ui
