#pragma once
// The whole text of a window or control.
#include <windows.h>

#include <string>

namespace tamrel::win32ui {

std::wstring WindowText(HWND w);

}  // namespace tamrel::win32ui
