#pragma once
// Hints shown over controls: one tooltip control per window that has them.
#include <windows.h>

#include <string>

namespace tamrel::win32ui {

// A tooltip control owned by `owner`, its hints wrapped at 400 pixels;
// null when the system could not make one (the hints are then not shown).
HWND CreateTooltips(HINSTANCE instance, HWND owner);

// Shows `hint` over `control`, a child of `parent`; the first hint of a
// control adds it to the tooltip control, later ones replace the text.
void SetHint(HWND tooltips, HWND parent, HWND control, const std::wstring& hint);

}  // namespace tamrel::win32ui
