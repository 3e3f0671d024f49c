#pragma once
// Why a file cannot be written, in the system's own words.
#include <windows.h>

#include <string>

namespace tamrel::win32ui {

// Why the file (1251 path) cannot be opened for writing; empty when it can.
// Asked after a write failed, to tell the player what to mend.
std::string WhyNotWritable(const std::string& path1251);

}  // namespace tamrel::win32ui
