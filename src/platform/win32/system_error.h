#pragma once
// The system's own words for an error code, for the messages that tell the
// player what to mend.
//
//   if (!handle) return Utf8FromWide(SystemErrorText(GetLastError()));
#include <windows.h>

#include <string>

namespace tamrel::platform::win32 {

// FormatMessage's text of `error` ("Access is denied") without the line end
// and the full stop it ends with; "error N" when the system has no text.
std::wstring SystemErrorText(DWORD error);

}  // namespace tamrel::platform::win32
