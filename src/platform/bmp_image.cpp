/*
 * Serialises an Image into the bytes of a 24-bit uncompressed BMP file: a 14-byte file header and
 * a 40-byte info header written little-endian through PutU16 and PutU32, then the pixel rows from
 * bottom to top, each pixel as blue, green, red and each row zero-padded to a multiple of four
 * bytes.
 */
#include "platform/bmp_image.h"

namespace tamrel::platform {
namespace {

// Appends the low 16 bits of v, low byte first; any higher bits are dropped.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return {};
    // A width of 5 needs 15 bytes, and (15 + 3) & ~3 = 16, so one pad byte follows each row.
    const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(image.height);
    constexpr uint32_t kHeaders = 14 + 40;
    std::vector<uint8_t> out;
    out.reserve(kHeaders + dataBytes);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, kHeaders + dataBytes);
    PutU32(out, 0);  // reserved
    PutU32(out, kHeaders);
    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(image.width));
    PutU32(out, static_cast<uint32_t>(image.height));
    PutU16(out, 1);   // planes
    PutU16(out, 24);  // bits per pixel
    PutU32(out, 0);   // BI_RGB
    PutU32(out, dataBytes);
    PutU32(out, 2835);  // 72 dots per inch, as pixels per metre
    PutU32(out, 2835);
    PutU32(out, 0);  // colours used
    PutU32(out, 0);  // important colours
    // The height is written positive, which makes the file's first row the picture's bottom one.
    for (int y = image.height - 1; y >= 0; --y) {
        const Colour* row = &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width)];
        for (int x = 0; x < image.width; ++x) {
            out.push_back(static_cast<uint8_t>(row[x] >> 16));  // blue
            out.push_back(static_cast<uint8_t>(row[x] >> 8));   // green
            out.push_back(static_cast<uint8_t>(row[x]));        // red
        }
        for (uint32_t pad = static_cast<uint32_t>(image.width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace tamrel::platform
