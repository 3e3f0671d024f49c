#pragma once
// The clicker on the "General" page: a row per channel with its start
// button, click type or key, interval, count and backspace box, the
// channels' timers, the point of Ctrl+A and the second window of Ctrl+B.
#include <windows.h>

#include <array>
#include <string>

#include "engine/runtime.h"
#include "shell/clicker.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"

namespace tamrel::win32ui {

class ClickerView {
public:
    // Places the rows inside the group, which grows to hold them.
    void layout();
    struct Host {
        HINSTANCE instance = nullptr;
        HWND main = nullptr;
        HWND page = nullptr;  // the "General" page
        HWND group = nullptr; // the "Clicker" group box on it
        Runtime* runtime = nullptr;
        SlotController* controller = nullptr;
        SettingsModel* settings = nullptr;
    };
    explicit ClickerView(Host host);
    ClickerView(const ClickerView&) = delete;
    ClickerView& operator=(const ClickerView&) = delete;

    void create();
    // The controls take the values of section "Click".
    void loadSettings();
    void applyLanguage();
    // The hotkeys "Button 1" ... "Button 5": toggle the button, then act.
    void toggleChannel(int channel);
    // Ctrl+A on this page: the point in the client area of the main client.
    void setPoint(platform::Point client);
    // Ctrl+B on any page but Script: the window under the mouse pointer.
    void chooseSecondWindow();
    // The hints of the start buttons 1 to 5 (the hotkeys' key texts).
    void setStartHints(const std::array<std::string, 5>& keyTexts);

private:
    static LRESULT CALLBACK PageSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    bool command(int id, int code);
    void startToggled(int channel);
    void stop(int channel);
    void tick(int channel);
    ClickerSettings settingsOf(int channel) const;
    void storeSettings(int channel);
    std::wstring text(int number) const;
    HWND control(int first, int channel) const { return GetDlgItem(host_.page, first + channel); }

    Host host_;
    Clicker clicker_;
    HWND tooltip_ = nullptr;
    HWND headers_[4] = {};  // key, interval, count, backspace
    bool loading_ = false;
    bool reporting_ = false;  // a box about a bad interval is open
};

}  // namespace tamrel::win32ui
