#pragma once
// JPEG files through the system's own encoder, the Windows Imaging Component.
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace tamrel::platform::win32 {

// The JPEG file image of `image` at `quality` (1 to 100); empty when any
// step of the encoder fails.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality);

}  // namespace tamrel::platform::win32
