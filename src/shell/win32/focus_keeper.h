#pragma once
// A borderless tool window of no size at (0, 0), made before the main
// window. When it is activated it hands the focus on: to the editor when the
// main window and the editor show and the editor can take it, else to the
// main window when it shows. Before the tray icon's menu opens it is brought
// to the foreground without handing the focus on, so that the menu closes
// when the user clicks elsewhere.
#include <windows.h>

#include <functional>

namespace tamrel::win32ui {

class FocusKeeper {
public:
    // The main window and the editor as they are now (either may be null).
    struct Targets {
        HWND main = nullptr;
        HWND editor = nullptr;
    };

    explicit FocusKeeper(HINSTANCE instance) : instance_(instance) {}
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

    bool create();
    void setTargets(std::function<Targets()> targets) { targets_ = std::move(targets); }
    // Brings this window to the foreground with the hand-on switched off,
    // processes the messages that are waiting, and switches it on again.
    void comeForwardQuietly();
    HWND handle() const { return hwnd_; }

private:
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void handOnFocus();

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    bool handOn_ = true;
    std::function<Targets()> targets_;
};

}  // namespace tamrel::win32ui
