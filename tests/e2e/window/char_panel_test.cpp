// The character panel of Tamrel.exe against the simulated client: the
// values it reads from the client's memory and the caption it writes.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shell/win32/char_panel_ids.h"
#include "tamrel_process.h"

namespace {

using namespace tamrel_window_test;

HWND VisiblePanel(DWORD pid) {
    return TopWindowOf(pid, [](HWND w) { return HasClass(w, L"TamrelCharPanel") && IsWindowVisible(w); });
}

TEST_F(TamrelWindowTest, TheCharacterPanelShowsTheClientAndWritesItsCaption) {
    SimulatedClient client(folder_ + "\\client.log");
    ASSERT_TRUE(client.ready());
    const HWND uo = FindWindowW(L"Ultima Online", nullptr);
    ASSERT_NE(uo, nullptr);
    const std::wstring caption = TextOf(uo);
    // The simulated client is version 2.0.3; the panel reads the upper client window.
    std::ofstream(ini_, std::ios::binary) << "[Client]\r\nNumber=5\r\n[Tamrel]\r\nShowCharParamsScript=1\r\n"
                                             "SaveOnExit=1\r\n";
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    EXPECT_EQ(VisiblePanel(tamrel.processId()), nullptr);

    // The menu item of Ctrl+P opens it.
    PostMessageW(tamrel.window(), WM_COMMAND, ID_CP_PANEL, 0);
    HWND panel = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (panel = VisiblePanel(tamrel.processId())) != nullptr; }));
    EXPECT_EQ(TextOf(panel), L"Char parameters");
    const HWND name = Descendant(panel, IDC_CP_NAME);
    const HWND hits = Descendant(panel, IDC_CP_STATUS_FIRST);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(hits, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(name) == L"Bob" && TextOf(hits) == L"77/90"; }))
        << "name \"" << TextOf(name).size() << "\"";
    EXPECT_EQ(TextOf(Descendant(panel, IDC_CP_POSITION)), L"1500, 1600, 5");
    EXPECT_EQ(TextOf(uo), caption);  // no box checked: the caption is the client's own

    const HWND hitsBox = Descendant(panel, IDC_CP_SHOW_FIRST);
    ASSERT_NE(hitsBox, nullptr);
    SendMessageW(hitsBox, BM_CLICK, 0, 0);
    const std::wstring expected = caption.substr(0, caption.find(L')') + 1) + L"   -   h.77";
    EXPECT_TRUE(WaitUntil([&] { return TextOf(uo) == expected; })) << TextOf(uo).size();

    // Add on the target list: record 1 holds the client's last target.
    const HWND targets = Descendant(panel, IDC_CP_TARGETS);
    ASSERT_NE(targets, nullptr);
    SendMessageW(Descendant(panel, IDC_CP_TARGET_ADD), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] {
        return tamrel.listText(targets, 0, 0) == L"1" && tamrel.listText(targets, 0, 1) == L"22136";
    })) << tamrel.listText(targets, 0, 1).size();

    // A double click on the description edits it; a typed comma is refused.
    RECT cell{LVIR_BOUNDS, 2, 0, 0};
    ASSERT_TRUE(tamrel.sendWithBuffer(targets, LVM_GETSUBITEMRECT, 0, cell));
    SendMessageW(targets, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.left + 4, cell.top + 3));
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = FindWindowExW(targets, nullptr, L"Edit", nullptr)) != nullptr; }));
    for (wchar_t c : std::wstring(L"gate, north")) SendMessageW(edit, WM_CHAR, c, 1);
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(WaitUntil([&] { return tamrel.listText(targets, 0, 2) == L"gate north"; }))
        << tamrel.listText(targets, 0, 2).size();

    // Closing with "Save settings on exit" keeps the box's bit and the list.
    EXPECT_TRUE(tamrel.closeAndWait());
    const std::string ini = ReadFile(ini_);
    EXPECT_NE(ini.find("ShowStat=64"), std::string::npos) << ini;
    EXPECT_NE(ini.find("LastTargetNum=1,"), std::string::npos) << ini;
    EXPECT_NE(ini.find("LastTarget=22136,"), std::string::npos) << ini;
    EXPECT_NE(ini.find("LastTargetDesc=gate north,"), std::string::npos) << ini;
}

}  // namespace
