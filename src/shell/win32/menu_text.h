#pragma once
// Sets the caption of a menu item, by its command id or by its position.
#include <windows.h>

#include <string>

namespace tamrel::win32ui {

inline void SetMenuText(HMENU menu, UINT item, bool byPosition, const std::wstring& text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    SetMenuItemInfoW(menu, item, byPosition, &info);
}

}  // namespace tamrel::win32ui
