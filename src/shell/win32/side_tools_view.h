#pragma once
// The side tools on the window: the screenshot group of the "General" page;
// the alarm, auto-move and GM page groups and the panels' buttons of the
// "Misc." page; the ship, pet and house phrase panels as tool windows; the
// "Tamrel macros" tool bar with its editor. Their rules live in
// src/shell (screenshots, alarm_clock, auto_move, gm_page_watcher,
// phrase_panels, message_macros); each tool's part of this view is in a
// file of its own.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "shell/auto_move.h"
#include "shell/gm_page_watcher.h"
#include "shell/message_macros.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"
#include "shell/win32/row_layout.h"

namespace tamrel::win32ui {

// Places rows of cells inside a group box of `page`, starting no higher
// than `top`, and grows the group to hold them; returns the y below it.
int FillSideGroup(HWND page, int groupId, int top, const std::vector<std::vector<RowCell>>& rows);

// The built-in alarm sound, played without waiting; a beep when it cannot be.
void PlayAlarmSound();

class SideToolsView {
public:
    struct Host {
        HINSTANCE instance = nullptr;
        HWND main = nullptr;
        HWND generalPage = nullptr;
        HWND miscPage = nullptr;
        Runtime* runtime = nullptr;
        SlotController* controller = nullptr;
        SettingsModel* settings = nullptr;
        // Starts the shown script when it is not running (the alarm's "Script").
        std::function<void()> startShownScript;
        std::function<void(const std::string& caption, const std::string& text)> errorBox;
    };
    explicit SideToolsView(Host host);
    ~SideToolsView();
    SideToolsView(const SideToolsView&) = delete;
    SideToolsView& operator=(const SideToolsView&) = delete;

    // Makes the controls and windows and gives them the settings' values.
    void create();
    void applyLanguage();
    // Lays the groups' rows out; a group grows to hold them and pushes the
    // groups below it down.
    void layout();

    // The hotkeys.
    void takeScreenshot();
    void autoMove(int point);
    void setAutoMovePoint(int point);
    void toggleMacroBar();
    // Ctrl+A on the "Misc." page while the GM page button is down.
    bool pointCaptured(platform::WindowHandle under);

private:
    static LRESULT CALLBACK PageSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    bool pageCommand(HWND page, int id, int code);
    std::wstring text(int number) const;
    std::string textUtf8(int number) const;
    HWND add(HWND parent, const wchar_t* cls, DWORD style, int id, const std::wstring& caption = L"");
    HWND misc(int id) const { return GetDlgItem(host_.miscPage, id); }
    HWND general(int id) const { return GetDlgItem(host_.generalPage, id); }
    // Waits `ms` while this thread's windows keep answering.
    void waitPumping(int ms);
    void setHint(HWND control, const std::wstring& hint);

    // screenshots (screenshot_view.cpp)
    void createScreenshot();
    void screenshotLanguage();
    int layoutScreenshot();
    bool screenshotCommand(int id, int code);

    // alarm (alarm_view.cpp)
    void createAlarm();
    void alarmLanguage();
    int layoutAlarm(int top);
    bool alarmCommand(int id, int code);
    void switchAlarm(bool on);
    void alarmTick();

    // auto-move (auto_move_view.cpp)
    void createAutoMove();
    void autoMoveLanguage();
    int layoutAutoMove(int top);
    bool autoMoveCommand(int id, int code);

    // GM page (gm_page_view.cpp)
    void createGMPage();
    void gmPageLanguage();
    int layoutGMPage(int top);
    bool gmPageCommand(int id, int code);
    void watchGMPage(bool on);
    void gmPageEvent(WPARAM kind, LPARAM detail);

    // phrase panels (phrase_panels_view.cpp)
    enum Panel { kShip = 0, kAnimal = 1, kHouse = 2, kPanels = 3 };
    void createPanels();
    void panelsLanguage();
    int layoutPanelButtons(int top);
    void layoutPanel(int panel);
    void togglePanel(int panel);
    bool panelCommand(int panel, int id, int code);
    void editHousePhrase(int button);
    void rememberPanelPlace(int panel);
    void say(const std::string& phrase1251);

    // message macros (message_macros_view.cpp)
    void createMacroBar();
    void macroLanguage();
    void layoutMacroBar();
    void playMacro(int index);
    void editMacro(int index);
    void storeMacroEditor();
    LRESULT toolWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    Host host_;
    HWND tooltip_ = nullptr;
    // alarm
    bool alarmOn_ = false;
    // auto-move
    std::unique_ptr<AutoMove> mover_;
    // GM page
    std::unique_ptr<GMPageWatcher> gmWatcher_;
    platform::WindowHandle gmWindow_ = 0;
    platform::ProcessHandle gmProcess_;
    bool gmFlashing_ = false;
    // panels and their editor
    std::array<HWND, kPanels> panels_{};
    HWND panelsGroup_ = nullptr;
    HWND houseEditor_ = nullptr;
    int houseEditing_ = -1;
    // message macros
    HWND macroBar_ = nullptr;
    HWND macroEditor_ = nullptr;
    int macroEditing_ = -1;
    MessageMacros macros_{};
    std::unique_ptr<MessageMacroPlayer> macroPlayer_;
};

}  // namespace tamrel::win32ui
