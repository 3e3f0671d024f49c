// Screen on the real desktop (needs a display): pixels and captures of a
// window painted in a known colour, and BMP images the system can load.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/testing/image_decode.h"
#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

constexpr Colour kColour = 0x005A1EC8;  // red 0xC8, green 0x1E, blue 0x5A

class Win32Screen : public testing::Test {
protected:
    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    Screen& screen_ = platform_->screen();
};

TEST_F(Win32Screen, ReadsPixelsAndCapturesWhatIsShown) {
    e2e::TestWindow window("Tamrel e2e", "painted", {60, 60, 160, 140}, kColour);
    ASSERT_NE(window.handle(), 0u);
    platform_->windows().setForeground(window.handle());
    ASSERT_TRUE(e2e::PumpUntil([&] { return screen_.pixel({70, 70}) == kColour; }, 3000))
        << "pixel reads 0x" << std::hex << screen_.pixel({70, 70}).value_or(0xFFFFFFFF);
    EXPECT_EQ(screen_.pixel({159, 139}), kColour);

    const Image inside = screen_.capture({60, 60, 160, 140});
    EXPECT_EQ(inside.width, 100);
    EXPECT_EQ(inside.height, 80);
    ASSERT_EQ(inside.pixels.size(), 100u * 80u);
    EXPECT_TRUE(std::all_of(inside.pixels.begin(), inside.pixels.end(), [](Colour c) { return c == kColour; }));

    // Across the left and the top edge: the window's colour only past them.
    const Image row = screen_.capture({50, 100, 70, 101});
    ASSERT_EQ(row.pixels.size(), 20u);
    EXPECT_NE(row.pixels[9], kColour);
    EXPECT_EQ(row.pixels[10], kColour);
    const Image column = screen_.capture({100, 50, 101, 70});
    ASSERT_EQ(column.pixels.size(), 20u);
    EXPECT_NE(column.pixels[9], kColour);
    EXPECT_EQ(column.pixels[10], kColour);

    EXPECT_TRUE(screen_.capture({10, 10, 10, 20}).pixels.empty());
}

TEST_F(Win32Screen, BmpImageLoadsBackThroughTheSystem) {
    // Three pixels a row: each row is padded to four bytes.
    const Image image{3, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0x000000}};
    const std::vector<uint8_t> bmp = screen_.encodeBmp(image);
    ASSERT_EQ(bmp.size(), 54u + 2 * 12u);

    const std::string path = e2e::TempFolder1251() + "\\tamrel-e2e-" + std::to_string(e2e::CurrentProcessId()) + ".bmp";
    ASSERT_TRUE(platform_->files().write(path, std::string(bmp.begin(), bmp.end())));
    const Image loaded = e2e::LoadBmpWithSystem(path);
    e2e::RemoveTree(path);
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.pixels, image.pixels);

    EXPECT_TRUE(screen_.encodeBmp(Image{2, 2, {1, 2, 3}}).empty()) << "pixels do not fill the size";
    EXPECT_TRUE(screen_.encodeBmp(Image{}).empty());
}

TEST_F(Win32Screen, JpegImageDecodesBackThroughTheSystem) {
    // A flat colour survives the lossy coding within a few steps.
    const Image image{33, 17, std::vector<Colour>(33 * 17, kColour)};
    for (int quality : {10, 75, 100}) {
        SCOPED_TRACE(quality);
        const std::vector<uint8_t> jpeg = screen_.encodeJpeg(image, quality);
        ASSERT_GT(jpeg.size(), 4u);
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        const Image back = e2e::DecodeWithSystem(jpeg);
        ASSERT_EQ(back.width, 33);
        ASSERT_EQ(back.height, 17);
        const Colour c = back.pixels[17 * 8 + 16];
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((c >> shift) & 0xFF), static_cast<int>((kColour >> shift) & 0xFF), 8);
    }
    EXPECT_TRUE(screen_.encodeJpeg(Image{}, 75).empty());
}

}  // namespace
}  // namespace tamrel::platform::win32
