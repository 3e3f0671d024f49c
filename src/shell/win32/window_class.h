#pragma once
// Window classes of the program's own windows.
#include <windows.h>

namespace tamrel::win32ui {

// Registers `name` with the arrow cursor and the dialog face's colour
// unless `background` says otherwise; true when the class exists afterwards
// (registered now or by an earlier window of the class).
bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HICON icon = nullptr,
                         HBRUSH background = nullptr);

}  // namespace tamrel::win32ui
