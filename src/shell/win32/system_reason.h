#pragma once
// The system's own words for why something failed.
#include <windows.h>

#include <string>

namespace tamrel::win32ui {

// The text of a system error code, UTF-8, without the final full stop.
std::string SystemMessage(DWORD error);
// Why the file (1251 path) cannot be opened for writing; empty when it can.
// Asked after a write failed, to tell the player what to mend.
std::string WhyNotWritable(const std::string& path1251);

}  // namespace tamrel::win32ui
