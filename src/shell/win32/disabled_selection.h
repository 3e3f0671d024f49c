#pragma once
// A disabled edit control paints no selection, so the running line's mark
// (its first character selected while the script runs and the editor is
// disabled) would never show. The editor's subclass paints it itself.
#include <windows.h>

namespace tamrel::win32ui {

// Handles WM_PAINT of a subclassed edit control. While the control is
// disabled it paints into its own BeginPaint DC, and the selected character
// goes into the same paint in the system's selection colours.
LRESULT PaintWithDisabledSelection(HWND edit, WPARAM wp, LPARAM lp);

}  // namespace tamrel::win32ui
