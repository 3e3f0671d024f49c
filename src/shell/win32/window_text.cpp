/*
 * Reads a window's whole text: length plus one for the terminator, then cut to what was copied.
 */
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {

std::wstring WindowText(HWND w) {
    std::wstring s(static_cast<size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(w, s.data(), static_cast<int>(s.size()))));
    return s;
}

}  // namespace tamrel::win32ui
