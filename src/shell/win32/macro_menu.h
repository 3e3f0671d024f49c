#pragma once
// The "Macros" menu: Record, Stop and Play, the speed and repeat choices as
// radio groups, and "Save macros as..." / "Load macros..." for .mac files in
// the program's folder. It shows MacroControls and forwards the menu's
// commands to it; errors of the recorder show in an error box.
#include <windows.h>

#include <string>

#include "i18n/messages.h"
#include "shell/macro_controls.h"

namespace tamrel::win32ui {

class MacroMenu {
public:
    // `macros` is the "Macros" popup of the owner's menu bar.
    MacroMenu(HWND owner, HMENU macros, TRecorder& recorder, SettingsModel& settings, Messages& messages,
              std::string programFolder1251);

    // Adds the choices and the file items and enables Record, Stop and Play.
    void build();
    // Captions in the active language; Record, Stop and Play with their
    // hotkeys' key texts.
    void applyLanguage();
    // Runs a command of this menu; false for any other id.
    bool command(int id);

    // What the menu items Record, Stop and Play do; the hotkeys run them too.
    void record();
    void stop();
    void play();

    // The key texts of the Record, Stop and Play hotkeys (UTF-8; empty: no
    // hotkey), shown in the items' captions.
    void setHotkeyTexts(std::string record, std::string stop, std::string play);

private:
    std::wstring text(int number) const;
    void updateChecks();
    void saveAs();
    void load();
    void errorBox(const std::string& message);

    HWND owner_;
    HMENU macros_;
    MacroControls controls_;
    Messages& messages_;
    std::string programFolder_;
    std::string keyTexts_[3];
};

}  // namespace tamrel::win32ui
