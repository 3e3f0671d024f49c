#pragma once
// The real desktop: the seam implemented with the Win32 API. Text crossing
// the seam is Windows-1251; it is converted to and from UTF-16 here and the
// wide API is used, so names in Cyrillic work on any system code page.
#include <memory>

#include "platform/platform.h"

namespace tamrel::platform::win32 {

std::unique_ptr<Platform> CreateWin32Platform();

}  // namespace tamrel::platform::win32
