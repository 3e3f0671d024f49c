#pragma once
// The BMP file image of a captured picture: a 24-bit uncompressed bitmap,
// file header, info header, rows from the bottom up, each padded to four
// bytes. Empty for an empty or inconsistent picture.
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace tamrel::platform {

std::vector<uint8_t> EncodeBmp(const Image& image);

}  // namespace tamrel::platform
