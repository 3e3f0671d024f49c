#pragma once
// A disabled edit control paints no selection, so the running line's mark
// (its first character selected while the script runs and the editor is
// disabled) would never show. The editor's subclass paints it itself.
#include <windows.h>

namespace tamrel::win32ui {

// Handles WM_PAINT of a subclassed edit control: its own painting, then,
// while it is disabled, the selected characters of the selection's first
// line in the system's selection colours, within the area just painted.
LRESULT PaintWithDisabledSelection(HWND edit, WPARAM wp, LPARAM lp);

}  // namespace tamrel::win32ui
