#pragma once
// What the hotkeys do when they fire: on the main thread, from the message
// loop. It holds the tool views the actions drive and asks the main window
// only for what belongs to its Script page (the Start and Pause buttons).
//
//   HotkeyActions actions({main, runtime, settings, controller, ...});
//   hotkeysHost.fire = [&](int entry) { actions.fire(entry); };
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "client/client_toggles.h"
#include "engine/runtime.h"
#include "i18n/messages.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"
#include "shell/win32/char_panel_view.h"
#include "shell/win32/clicker_view.h"
#include "shell/win32/macro_menu.h"
#include "shell/win32/side_tools_view.h"

namespace tamrel::win32ui {

class HotkeyActions {
public:
    struct Views {
        HWND main = nullptr;
        Runtime* runtime = nullptr;
        Messages* messages = nullptr;
        SettingsModel* settings = nullptr;
        SlotController* controller = nullptr;
        SideToolsView* sideTools = nullptr;
        ClickerView* clicker = nullptr;
        MacroMenu* macroMenu = nullptr;  // none while the runtime has no recorder
        // Made after the hotkeys; none until then and when it cannot be made.
        const std::unique_ptr<CharPanelView>* charPanel = nullptr;
        // The shown slot's Start and Pause buttons, pressed as by the mouse.
        std::function<void()> pressStart;
        std::function<void()> pressPause;
        std::function<void(const std::string& caption, const std::string& text)> errorBox;
    };

    explicit HotkeyActions(Views views) : views_(std::move(views)) {}

    // The action of hotkey table entry `entry` (a fixed hotkey or a slot's).
    void fire(int entry);

private:
    CharPanelView* charPanel() const { return views_.charPanel ? views_.charPanel->get() : nullptr; }
    void switchClientToggle(ClientToggle toggle);
    // The program and a client take turns in front.
    void switchToClient();
    void lockAllScripts();
    void copyConsoleText();

    Views views_;
};

}  // namespace tamrel::win32ui
