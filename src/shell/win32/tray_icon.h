#pragma once
// The program's icon in the notification area ("Minimize to tray"): added
// and removed, and its menu of Restore and Close shown on a right click.
//
//   TrayIcon tray(mainWindow, kTrayMessage);
//   tray.show(icon, true);
//   case kTrayMessage: if (lp == WM_RBUTTONUP) tray.showMenu(instance, restoreText, closeText);
#include <windows.h>

#include <string>

namespace tamrel::win32ui {

class TrayIcon {
public:
    TrayIcon(HWND owner, UINT message) : owner_(owner), message_(message) {}
    ~TrayIcon() { show(nullptr, false); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon (its tip the owner's caption) or takes it away.
    void show(HICON icon, bool on);
    // The menu at the cursor; its commands go to the owner as WM_COMMAND.
    void showMenu(HINSTANCE instance, const std::wstring& restoreText, const std::wstring& closeText);

private:
    HWND owner_;
    UINT message_;
    bool shown_ = false;
};

}  // namespace tamrel::win32ui
