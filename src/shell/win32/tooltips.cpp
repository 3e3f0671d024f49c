/*
 * Makes the topmost tooltip control that shows hints, and adds or updates a control's hint in it.
 * Each hint is keyed by the control's own handle (TTF_IDISHWND), and TTF_SUBCLASS lets the tooltip
 * watch the mouse over that control.
 */
#include "shell/win32/tooltips.h"

#include <commctrl.h>

namespace tamrel::win32ui {

HWND CreateTooltips(HINSTANCE instance, HWND owner) {
    HWND tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
    // Setting a maximum tip width makes long hints wrap onto several lines.
    if (tooltips) SendMessageW(tooltips, TTM_SETMAXTIPWIDTH, 0, 400);
    return tooltips;
}

void SetHint(HWND tooltips, HWND parent, HWND control, const std::wstring& hint) {
    if (!tooltips || !control) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    TTTOOLINFOW known = tool;
    // TTM_GETTOOLINFOW succeeds only for a tool that is already added, and that result decides
    // between updating the text and adding the tool.
    const bool added = SendMessageW(tooltips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) != 0;
    tool.lpszText = const_cast<wchar_t*>(hint.c_str());
    SendMessageW(tooltips, added ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace tamrel::win32ui
