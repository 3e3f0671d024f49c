// Screen: pixels and rectangles of the whole desktop through GDI, and the
// BMP file image of a capture.
#include <windows.h>

#include "platform/win32/win32_parts.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

class Win32Screen final : public Screen {
public:
    std::optional<Colour> pixel(Point screen) override {
        EnsureThreadDisplay();
        const HDC dc = GetDC(nullptr);
        if (!dc) return std::nullopt;
        const COLORREF c = GetPixel(dc, screen.x, screen.y);
        ReleaseDC(nullptr, dc);
        if (c == CLR_INVALID) return std::nullopt;
        return static_cast<Colour>(c);
    }

    // Copied through a top-down 32-bit DIB; a failed copy gives an empty image.
    Image capture(Rect screen) override {
        EnsureThreadDisplay();
        Image image;
        const int width = screen.right - screen.left, height = screen.bottom - screen.top;
        if (width <= 0 || height <= 0) return image;

        const HDC screenDc = GetDC(nullptr);
        if (!screenDc) return image;
        const HDC memoryDc = CreateCompatibleDC(screenDc);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // negative: top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HBITMAP bitmap = memoryDc ? CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (bitmap && bits) {
            const HGDIOBJ old = SelectObject(memoryDc, bitmap);
            if (BitBlt(memoryDc, 0, 0, width, height, screenDc, screen.left, screen.top, SRCCOPY | CAPTUREBLT)) {
                GdiFlush();
                const auto* dib = static_cast<const uint32_t*>(bits);  // 0x00RRGGBB per pixel
                const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
                image.width = width;
                image.height = height;
                image.pixels.resize(count);
                for (size_t i = 0; i < count; ++i) {
                    const uint32_t p = dib[i];
                    image.pixels[i] = ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
                }
            }
            SelectObject(memoryDc, old);
        }
        if (bitmap) DeleteObject(bitmap);
        if (memoryDc) DeleteDC(memoryDc);
        ReleaseDC(nullptr, screenDc);
        return image;
    }

    // A 24-bit uncompressed BMP file: file header, info header, rows from
    // the bottom up, each padded to four bytes.
    std::vector<uint8_t> encodeBmp(const Image& image) override {
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
            return {};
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

    // JPEG through the system's encoder (WIC) comes with screenshots.
    std::vector<uint8_t> encodeJpeg(const Image&, int) override { return {}; }
};

}  // namespace

std::unique_ptr<Screen> NewScreen() { return std::make_unique<Win32Screen>(); }

}  // namespace tamrel::platform::win32
