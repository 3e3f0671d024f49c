/*
 * Carries out a fired hotkey table entry on the views held in Views. fire looks up the entry's
 * action and dispatches it: most actions go straight to a view, while client toggles, switching
 * windows, locking all scripts and copying the console text have helpers here. Client memory is
 * read through a ClientMemoryReader built on fresh ClientAddresses for each action. The macro menu
 * and the character panel may be absent and are checked before use; the other views are
 * dereferenced as given.
 */
#include "shell/win32/hotkey_actions.h"

#include "client/client_versions.h"
#include "i18n/hotkey_texts.h"
#include "i18n/ui_strings.h"
#include "shell/hotkey_table.h"
#include "shell/win32/wide_text.h"

namespace tamrel::win32ui {
namespace {

// Puts text on the clipboard; false when any step fails.
bool CopyToClipboard(HWND owner, const std::wstring& text) {
    // Room for the terminating null, which CF_UNICODETEXT text needs and which the copy below
    // includes.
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
    // Memory set on the clipboard must not be freed here, since the clipboard now holds it.
    if (!done) GlobalFree(memory);  // the clipboard owns it only when set
    CloseClipboard();
    return done;
}

}  // namespace

void HotkeyActions::fire(int entry) {
    using A = HotkeyAction;
    // Fixed entries and slot entries both map to an action; slot entries give SlotScript.
    const A action = HotkeyTable::ActionOf(entry);
    SideToolsView& tools = *views_.sideTools;
    MacroMenu* macros = views_.macroMenu;
    switch (action) {
        case A::Screenshot: tools.takeScreenshot(); break;
        case A::StartScript: views_.pressStart(); break;
        case A::MacroRecord:
            if (macros) macros->record();
            break;
        case A::MacroStop:
            if (macros) macros->stop();
            break;
        case A::MacroPlay:
            if (macros) macros->play();
            break;
        case A::ShowNames: switchClientToggle(ClientToggle::Names); break;
        case A::AutoMove1: tools.autoMove(1); break;
        case A::AutoMove2: tools.autoMove(2); break;
        case A::AutoMove3: tools.autoMove(3); break;
        case A::SetAutoMove1: tools.setAutoMovePoint(1); break;
        case A::SetAutoMove2: tools.setAutoMovePoint(2); break;
        case A::SetAutoMove3: tools.setAutoMovePoint(3); break;
        case A::Button1:
        case A::Button2:
        case A::Button3:
        case A::Button4:
        case A::Button5:
            // The five button actions map to clicker channels 1 to 5 by their distance from
            // Button1, e.g. Button3 gives channel 3.
            views_.clicker->toggleChannel(static_cast<int>(action) - static_cast<int>(A::Button1) + 1);
            break;
        case A::MessageBar: tools.toggleMacroBar(); break;
        case A::SwitchWindow: switchToClient(); break;
        case A::PauseScript: views_.pressPause(); break;
        case A::CharPanel:
            if (CharPanelView* panel = charPanel()) panel->toggle();
            break;
        case A::LockAllScripts: lockAllScripts(); break;
        case A::CopyConsoleText: copyConsoleText(); break;
        case A::Transparency: switchClientToggle(ClientToggle::Transparency); break;
        case A::Pathfinding: switchClientToggle(ClientToggle::Pathfind); break;
        case A::CriminalActions: switchClientToggle(ClientToggle::Criminal); break;
        case A::AlwaysRun: switchClientToggle(ClientToggle::AlwaysRun); break;
        // Slot hotkeys come after the fixed ones, so the slot number is the entry minus
        // kFirstSlotHotkey.
        case A::SlotScript: views_.controller->slotHotkey(entry - kFirstSlotHotkey); break;
    }
}

void HotkeyActions::switchClientToggle(ClientToggle toggle) {
    if (CharPanelView* panel = charPanel()) return panel->switchClientToggle(toggle);  // keeps the menu's check mark
    // Without a panel the toggle is switched directly, through a reader on fresh addresses and the
    // current client version.
    Runtime& runtime = *views_.runtime;
    ClientAddresses addresses;
    ClientMemoryReader reader(runtime.platform.processes(), addresses);
    SwitchClientToggle(runtime.platform, reader, runtime.options.clientVersion, toggle);
}

void HotkeyActions::switchToClient() {
    HWND main = views_.main;
    // When the program is not in front it is shown, restored and brought forward; only when it
    // already is in front does a client window go forward.
    if (GetForegroundWindow() != main) {
        ShowWindow(main, SW_SHOW);
        ShowWindow(main, SW_RESTORE);
        SetForegroundWindow(main);
        return;
    }
    SlotController& controller = *views_.controller;
    platform::WindowHandle target = 0;
    // ShowCharParamsScript picks the client: 0 the shown slot's work window, 1 the first client
    // window, any other value the last.
    switch (views_.settings->get(key::ShowCharParamsScript)) {
        case 0: target = controller.shownSlot()->WorkWindow; break;
        case 1: target = controller.firstClientWindow(); break;
        default: target = controller.lastClientWindow(); break;
    }
    // An empty target leaves the foreground as it is.
    if (target) views_.runtime->platform.windows().setForeground(target);
}

void HotkeyActions::lockAllScripts() {
    Runtime& runtime = *views_.runtime;
    const platform::Point cursor = runtime.platform.input().cursorPos();
    const platform::WindowHandle under = runtime.platform.windows().windowFromPoint(cursor);
    // No window under the cursor gives an error box and binds nothing.
    if (!under) {
        views_.errorBox(kErrorCaption, views_.messages->text(ui::kNoWorkWindow));
        return;
    }
    SlotController& controller = *views_.controller;
    // The window under the cursor becomes the last client, and every slot that has a tab is bound
    // to it.
    controller.bindLastClient(under);
    for (int n : controller.tabs().numbers())
        if (auto t = controller.slotAt(n)) controller.bindSlot(*t, under, true);
}

void HotkeyActions::copyConsoleText() {
    Runtime& runtime = *views_.runtime;
    ClientAddresses addresses;
    ClientMemoryReader reader(runtime.platform.processes(), addresses);
    const auto console = FirstClientConsoleText(runtime.platform, reader, runtime.options.clientVersion);
    const std::wstring copied =
        console ? WideFromScript(*console) : WideFromUtf8(views_.messages->text(ui::kErrorReadingMemory));
    CopyToClipboard(views_.main, copied);
}

}  // namespace tamrel::win32ui
