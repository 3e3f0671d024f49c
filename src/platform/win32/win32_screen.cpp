// Screen: pixels and rectangles of the whole desktop through GDI, and the
// BMP and JPEG file images of a capture.
#include <windows.h>

#include "platform/bmp_image.h"
#include "platform/win32/wic_jpeg.h"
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

    std::vector<uint8_t> encodeBmp(const Image& image) override { return EncodeBmp(image); }

    std::vector<uint8_t> encodeJpeg(const Image& image, int quality) override { return EncodeJpeg(image, quality); }
};

}  // namespace

std::unique_ptr<Screen> NewScreen() { return std::make_unique<Win32Screen>(); }

}  // namespace tamrel::platform::win32
