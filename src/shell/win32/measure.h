#pragma once
// Text sizes in a control's own font, for laying controls out.
#include <windows.h>

#include <string>

namespace tamrel::win32ui {

// Width and height of `text` drawn in the font of `control`.
SIZE MeasureText(HWND control, const std::wstring& text);

}  // namespace tamrel::win32ui
