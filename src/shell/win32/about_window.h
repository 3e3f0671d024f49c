#pragma once
// The About window: the program's name, its version and its release date.
// It is modeless and owned by the main window, so that shown by itself at
// start-up it takes no input away from the main window.
#include <windows.h>

#include "i18n/messages.h"

namespace tamrel::win32ui {

class AboutWindow {
public:
    AboutWindow(HINSTANCE instance, HWND mainWindow, const Messages& messages);
    ~AboutWindow();
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    // Shows the window over the main window; `activate` false leaves the
    // focus where it is.
    void show(bool activate);
    // The interface language changed: a shown window follows it.
    void applyLanguage();

private:
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool create();
    void fillAndLayout();

    HINSTANCE instance_;
    HWND main_;
    const Messages& messages_;
    HWND hwnd_ = nullptr;
};

}  // namespace tamrel::win32ui
