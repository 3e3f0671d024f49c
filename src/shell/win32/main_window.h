#pragma once
// The main window of Tamrel.exe: the frame that assembles the five pages
// (the Script page is a view of its own, ScriptPage), the menus, the tray
// icon, the page tabs, the language and closing. It makes the slot
// controller and the session and hands the pages' gestures to them.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/client_memory_values.h"
#include "client/memory_reader.h"
#include "client/tuoassist.h"
#include "engine/runtime.h"
#include "shell/session.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"
#include "shell/window_sizing.h"
#include "shell/win32/about_window.h"
#include "shell/win32/add_page.h"
#include "shell/win32/char_panel_view.h"
#include "shell/win32/clicker_view.h"
#include "shell/win32/focus_keeper.h"
#include "shell/win32/help_window.h"
#include "shell/win32/hotkey_actions.h"
#include "shell/win32/hotkeys_view.h"
#include "shell/win32/launcher_view.h"
#include "shell/win32/macro_menu.h"
#include "shell/win32/script_page.h"
#include "shell/win32/side_tools_view.h"
#include "shell/win32/tray_icon.h"
#include "shell/win32/window_bridge.h"

namespace tamrel::win32ui {

inline constexpr const wchar_t* kMainWindowClass = L"TamrelMainWindow";
inline constexpr const wchar_t* kCaption = L"Tamrel v2.12";

class MainWindow final {
public:
    MainWindow(HINSTANCE instance, Runtime& runtime, Messages& messages, SettingsModel& settings,
               WindowBridge& bridge);
    ~MainWindow();

    // The hidden window that hands the focus on (made before this one).
    void setFocusKeeper(FocusKeeper* keeper);
    // Creates the window and runs the start-up sequence; false when the
    // window could not be created.
    bool create(const std::vector<std::string>& args);
    HWND handle() const { return hwnd_; }
    // False when the script window opened at start-up stands in for it.
    bool showAtStart() const;
    HACCEL accelerators() const { return accelerators_; }
    // Lets dialog keys (Tab between controls) work on the pages.
    bool preTranslate(MSG& msg);
    // Stops every run before the runtime goes (after the message loop).
    void finish();
    // What the Macros menu's Record, Stop and Play do (the hotkeys' handlers).
    void recordMacro() { if (macroMenu_) macroMenu_->record(); }
    void stopMacro() { if (macroMenu_) macroMenu_->stop(); }
    void playMacro() { if (macroMenu_) macroMenu_->play(); }
    // None while the runtime has no recorder.
    MacroMenu* macroMenu() { return macroMenu_.get(); }
    // The client reader and the object and target lists the scripts use;
    // the character panel shows and edits them. Given before create().
    void setClientValues(ClientMemoryValues& values, RecordList& objects, RecordList& targets);

private:
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR handlePage(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

    // building
    void createPages();
    void createHotkeysAndClicker();
    void createSideTools();
    // The size a page other than Script holds the window at: the smallest,
    // taller where the page's groups need it.
    WindowSize heldSize() const;
    void fitHeldPage();
    void applyLanguage();
    void applySettingsToControls();
    void layoutPages();
    void layoutOtherPages();

    // commands
    void command(int id);
    void toggleOption(int id);
    void chooseLanguage(int id);
    void selectPage(int index);
    void pointAtCursor();
    void updateMenuChecks();
    void rebuildRecentMenu();
    void refreshHotkeyList();
    void updateCoordsCaption();
    void errorBox(const std::string& caption, const std::string& text);
    void close();
    void storeScriptPageSize();

    // the character panel (main_char_panel.cpp)
    void createCharPanel();

    // The macro items and the clicker's hints show the hotkeys' key texts.
    void keyTextsChanged();

    std::wstring text(int number) const;
    HWND item(int id) const;
    std::wstring controlText(int id) const;
    void setControlText(int id, const std::wstring& text);

    HINSTANCE instance_;
    Runtime& runtime_;
    Messages& messages_;
    SettingsModel& settings_;
    WindowBridge& bridge_;
    std::unique_ptr<ScriptPage> scriptPage_;
    std::unique_ptr<SlotController> controller_;  // after the page it shows on
    std::unique_ptr<Session> session_;  // after the slots it runs around
    std::unique_ptr<AddPage> addPage_;
    std::unique_ptr<HotkeysView> hotkeys_;
    std::unique_ptr<ClickerView> clicker_;
    std::unique_ptr<LauncherView> launcher_;
    std::unique_ptr<MacroMenu> macroMenu_;
    std::unique_ptr<platform::MessageWindows> assistWindows_;
    std::unique_ptr<client::TUOAssist> uoAssist_;  // after the windows it uses
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<AboutWindow> about_;
    FocusKeeper* focusKeeper_ = nullptr;
    std::unique_ptr<CharPanelView> charPanel_;
    ClientMemoryValues* clientValues_ = nullptr;
    RecordList* lastObjects_ = nullptr;
    RecordList* lastTargets_ = nullptr;
    std::unique_ptr<SideToolsView> sideTools_;
    std::unique_ptr<HotkeyActions> hotkeyActions_;  // after the views it drives
    HWND hwnd_ = nullptr;
    HWND pageTabs_ = nullptr;
    HWND pages_[5] = {};
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HICON icon_ = nullptr;
    std::unique_ptr<TrayIcon> tray_;  // the icon of "Minimize to tray"
    int page_ = 1;
    PageSizing sizing_;
    bool holdMinimum_ = false;
    int heldExtra_[5] = {};  // extra height each held page needs
    bool fittingPage_ = false;
    std::wstring savedCaption_;
    bool closing_ = false;
};

}  // namespace tamrel::win32ui
