#pragma once
// The "Help" tool window beside the main window: the script-language manual
// or the history, read-only, from the documents embedded in the program, in
// the interface language (Portuguese reads the English documents).
#include <windows.h>

#include "i18n/messages.h"
#include "shell/help_tools.h"

namespace tamrel::win32ui {

class HelpWindow {
public:
    HelpWindow(HINSTANCE instance, HWND mainWindow, const Messages& messages);
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    // The menu item of `document` was chosen: shows it, switches to it, or
    // closes the window when it already shows it.
    void ask(HelpDocument document);
    // The interface language changed: caption and text follow it.
    void applyLanguage();
    HWND handle() const { return hwnd_; }

private:
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool create();
    void showDocument();
    void placeBesideMainWindow();

    HINSTANCE instance_;
    HWND main_;
    const Messages& messages_;
    HelpToggle toggle_;
    HWND hwnd_ = nullptr;
    HWND text_ = nullptr;
};

// The text of an embedded document (UTF-8), or nothing when the program
// does not hold it.
bool LoadHelpDocument(HINSTANCE instance, int id, std::string& text);

}  // namespace tamrel::win32ui
