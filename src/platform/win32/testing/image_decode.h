#pragma once
// Test helper: a BMP or JPEG file image decoded by the system's own codecs
// (the Windows Imaging Component), to check what the program wrote.
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace tamrel::platform::win32::e2e {

// The picture, or an empty one when the system cannot decode the bytes.
Image DecodeWithSystem(const std::vector<uint8_t>& file);

}  // namespace tamrel::platform::win32::e2e
