#pragma once
// The program's icon, drawn here: a blue disc with a white "T".
#include <windows.h>

namespace tamrel::win32ui {

// A 32 x 32 icon the caller destroys; null when the system gave no bitmap.
HICON MakeProgramIcon();

}  // namespace tamrel::win32ui
