// The side tools of Tamrel.exe driven from outside: Print Screen writes a
// bitmap and a JPEG the system decodes back at the screen's size; a house
// panel button and an auto-move hotkey reach the simulated client.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/testing/image_decode.h"
#include "shell/win32/side_tools_ids.h"
#include "tamrel_process.h"

namespace {

using namespace tamrel_window_test;
namespace e2e = tamrel::platform::win32::e2e;

std::vector<uint8_t> Bytes(const std::string& path) {
    const std::string s = ReadFile(path);
    return {s.begin(), s.end()};
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST_F(TamrelWindowTest, PrintScreenSavesABitmapThenAJpegOfTheScreen) {
    std::ofstream(ini_, std::ios::binary) << "[Tamrel]\r\nSaveOnExit=1\r\n[Screen_saver]\r\nJpg=0\r\nPath=" << folder_
                                          << "\r\n[Hotkeys]\r\nEnableHK=1\r\nScr=True,PrintScreen,0,0,0\r\n";
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);

    PressKeys({}, VK_SNAPSHOT);
    const std::string bmp = folder_ + "\\Pic001.bmp";
    ASSERT_TRUE(WaitUntil([&] { return Exists(bmp); }));
    const std::vector<uint8_t> bitmapFile = Bytes(bmp);
    const auto bitmap = e2e::DecodeWithSystem(bitmapFile);
    EXPECT_EQ(bitmap.width, width) << bitmapFile.size() << " bytes";
    EXPECT_EQ(bitmap.height, height);

    // "JPG" chosen on the page; the next number follows.
    HWND jpg = Descendant(tamrel.window(), IDC_SHOT_JPG);
    ASSERT_NE(jpg, nullptr);
    SendMessageW(jpg, BM_CLICK, 0, 0);
    PressKeys({}, VK_SNAPSHOT);
    const std::string jpeg = folder_ + "\\Pic002.jpg";
    ASSERT_TRUE(WaitUntil([&] { return Exists(jpeg); }));
    // Written as a whole: the file is complete once it is there.
    const auto photo = e2e::DecodeWithSystem(Bytes(jpeg));
    EXPECT_EQ(photo.width, width);
    EXPECT_EQ(photo.height, height);
    EXPECT_FALSE(Exists(folder_ + "\\Pic002.bmp"));
    EXPECT_TRUE(tamrel.closeAndWait());
    // The choice went into the settings saved at the end.
    EXPECT_NE(ReadFile(ini_).find("Jpg=1"), std::string::npos) << ReadFile(ini_);
}

TEST_F(TamrelWindowTest, AHousePhraseAndAnAutoMoveReachTheClient) {
    std::ofstream(ini_, std::ios::binary) << "[Tamrel]\r\nSaveOnExit=0\r\n[Auto_Move]\r\nDelay=30\r\nMoveCount1=7\r\n"
                                             "SaveCount=1\r\n[Hotkeys]\r\nEnableHK=1\r\nMove_1=True,C,0,0,1\r\n";
    const std::string log = folder_ + "\\client.log";
    SimulatedClient client(log);
    ASSERT_TRUE(client.ready());
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());

    // The house panel opens from its button; "Ban" says the stored phrase.
    HWND houseButton = Descendant(tamrel.window(), IDC_PANEL_HOUSE);
    ASSERT_NE(houseButton, nullptr);
    SendMessageW(houseButton, BM_CLICK, 0, 0);
    HWND panel = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        panel = TopWindowOf(tamrel.processId(), [](HWND w) {
            return HasClass(w, L"TamrelSideTool") && GetDlgItem(w, IDC_HOUSE_BUTTON_FIRST + 3) != nullptr;
        });
        return panel != nullptr;
    }));
    SendMessageW(GetDlgItem(panel, IDC_HOUSE_BUTTON_FIRST + 3), BM_CLICK, 0, 0);
    std::string said;
    ASSERT_TRUE(WaitUntil([&] {
        said.clear();
        std::istringstream in(ReadFile(log));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("msg WM_CHAR ", 0) == 0) said += static_cast<char>(std::stoul(line.substr(12), nullptr, 16));
        return said == "I ban thee\r";
    })) << said;

    // Ctrl+C with the pointer over the client drags from there to 300, 240
    // and types the count before Enter and the drop.
    HWND uo = FindWindowW(L"Ultima Online", nullptr);
    ASSERT_NE(uo, nullptr);
    SetWindowPos(uo, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    POINT at{50, 40};
    ClientToScreen(uo, &at);
    SetCursorPos(at.x, at.y);
    ASSERT_TRUE(WaitUntil([&] { return WindowFromPoint(at) == uo; }, 3000));
    PressKeys({VK_CONTROL}, 'C');
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(log).find("msg WM_LBUTTONUP ") != std::string::npos; })) << ReadFile(log);
    const std::string text = ReadFile(log);
    const size_t down = text.find("msg WM_LBUTTONDOWN 0x0 0x280032 ");
    const size_t move = text.find("msg WM_MOUSEMOVE 0x1 0xf0012c ");
    const size_t seven = text.find("msg WM_CHAR 0x37 0x0 ", down);
    const size_t enter = text.find("msg WM_CHAR 0xd 0x0 ", seven);
    const size_t up = text.find("msg WM_LBUTTONUP 0x0 0xf0012c ");
    ASSERT_NE(down, std::string::npos) << text;
    EXPECT_LT(down, move) << text;
    EXPECT_LT(move, seven) << text;
    EXPECT_LT(seven, enter) << text;
    EXPECT_LT(enter, up) << text;
    EXPECT_NE(up, std::string::npos) << text;
    SetWindowPos(uo, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(tamrel.closeAndWait());
}

}  // namespace
