#pragma once
// The real desktop: the seam implemented with the Win32 API. Text crossing
// the seam is Windows-1251; it is converted to and from UTF-16 here and the
// wide API is used, so names in Cyrillic work on any system code page.
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tamrel::platform::win32 {

std::unique_ptr<Platform> CreateWin32Platform();

// The program's arguments (without its own name) in UTF-8, whatever the
// system code page; main's argv would carry them in the ANSI code page.
std::vector<std::string> CommandLineArguments();
// Makes the console show the UTF-8 the program prints.
void UseUtf8Console();

// Called by every operation that may reach the display, before its first
// Win32 call, on any thread other than the one that made the program's
// windows: the thread's first arrival at the display is made one thread at
// a time (Wine's X11 side is not safe otherwise); later calls return at once.
void EnsureThreadDisplay();

}  // namespace tamrel::platform::win32
