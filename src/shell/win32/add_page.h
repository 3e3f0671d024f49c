#pragma once
// The "Add" page: the client version, the editor's tab size, the delay of
// newly loaded scripts, of lines without a command, of sent keys and of
// clicks, and "Enable HotKeys". It copies them between its controls and the
// settings; the engine's options follow through the session.
//
//   AddPage add(pages[4], settings, [&] { session.applyEngineOptions(); });
//   add.fillLists();
//   add.loadSettings();
#include <windows.h>

#include <functional>

#include "shell/settings_schema.h"

namespace tamrel::win32ui {

class AddPage {
public:
    AddPage(HWND page, SettingsModel& settings, std::function<void()> optionsChanged)
        : page_(page), settings_(settings), optionsChanged_(std::move(optionsChanged)) {}

    // The client versions and the tab size's range.
    void fillLists();
    // The controls take the settings.
    void loadSettings();
    // A control's notice; false when the control is not the page's.
    bool command(int id, int code, HWND control);
    void layout();

private:
    HWND item(int id) const { return GetDlgItem(page_, id); }

    HWND page_;
    SettingsModel& settings_;
    std::function<void()> optionsChanged_;
};

}  // namespace tamrel::win32ui
