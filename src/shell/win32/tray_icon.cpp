/*
 * Adds and removes the owner window's notification-area icon, which always has id 1, and shows its
 * Restore/Close menu. shown_ records whether the add succeeded, so show() adds the icon only once
 * and removes only an icon that was added.
 */
#include "shell/win32/tray_icon.h"

#include <shellapi.h>

#include "shell/win32/menu_text.h"
#include "shell/win32/resource.h"

namespace tamrel::win32ui {

void TrayIcon::show(HICON icon, bool on) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = owner_;
    data.uID = 1;
    if (on && !shown_) {
        data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
        data.uCallbackMessage = message_;
        data.hIcon = icon;
        // The tip is the owner's caption, cut to fit szTip.
        GetWindowTextW(owner_, data.szTip, ARRAYSIZE(data.szTip));
        // If Shell_NotifyIconW fails, shown_ stays false and a later show(icon, true) tries again.
        shown_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    } else if (!on && shown_) {
        Shell_NotifyIconW(NIM_DELETE, &data);
        shown_ = false;
    }
}

void TrayIcon::showMenu(HINSTANCE instance, const std::wstring& restoreText, const std::wstring& closeText) {
    HMENU tray = LoadMenuW(instance, MAKEINTRESOURCEW(IDR_TRAYMENU));
    if (!tray) return;
    HMENU popup = GetSubMenu(tray, 0);
    SetMenuText(popup, ID_TRAY_RESTORE, FALSE, restoreText);
    SetMenuText(popup, ID_TRAY_CLOSE, FALSE, closeText);
    POINT p;
    GetCursorPos(&p);
    // With no return-command flag, the chosen item is sent to owner_ as WM_COMMAND. The call
    // returns once the menu closes, and only then is the menu resource destroyed.
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, p.x, p.y, 0, owner_, nullptr);
    DestroyMenu(tray);
}

}  // namespace tamrel::win32ui
