#pragma once
// The pieces of the Win32 platform, one per interface, and the text
// conversions they share. Private to src/platform/win32.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tamrel::platform::win32 {

// Windows-1251 bytes <-> UTF-16. Characters with no 1251 form become '?'.
std::wstring WideFrom1251(std::string_view text);
std::string Cp1251FromWide(std::wstring_view text);

// Little-endian fields of the BMP and WAVE file images built in memory.
inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

std::unique_ptr<Windows> NewWindows();
std::unique_ptr<Input> NewInput();
std::unique_ptr<Processes> NewProcesses();
std::unique_ptr<Screen> NewScreen();
std::unique_ptr<Registry> NewRegistry();
std::unique_ptr<Atoms> NewAtoms();
std::unique_ptr<Sound> NewSound();
std::unique_ptr<Clock> NewClock();
std::unique_ptr<Files> NewFiles();
std::unique_ptr<Sleeper> NewSleeper();
std::unique_ptr<InputRecorder> NewInputRecorder(Clock& clock);

}  // namespace tamrel::platform::win32
