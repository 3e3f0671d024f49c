// The Help window opened from the menu in each interface language, and the
// About window that shows by itself once for a new version.
#include <vector>

#include "shell/win32/help_ids.h"
#include "tamrel_process.h"

namespace tamrel_window_test {
namespace {

HWND HelpWindowOf(DWORD pid) { return TopWindowOfClass(pid, TAMREL_HELP_CLASS); }
HWND AboutWindowOf(DWORD pid) { return TopWindowOfClass(pid, TAMREL_ABOUT_CLASS); }

class HelpWindowTest : public TamrelWindowTest {
protected:
    // A settings file with the language's bit and this version's marker, so
    // that About stays away.
    void writeSettings(int languageBit) {
        std::ofstream(ini_, std::ios::binary) << "[Tamrel]\r\nLanguage=" << languageBit << "\r\nFl=21200\r\n";
    }
};

TEST_F(HelpWindowTest, MenuItemsShowTheManualAndTheHistoryInTheInterfaceLanguage) {
    struct Case {
        int languageBit;
        const wchar_t* caption;
        const wchar_t* manualTitle;
        const wchar_t* historyTitle;
    } cases[] = {
        {4, L"Help", L"# Tamrel script language", L"# Tamrel history"},
        {2, L"Справка", L"# Язык скриптов Tamrel", L"# История Tamrel"},
        {8, L"Ajuda", L"# Tamrel script language", L"# Tamrel history"},  // Portuguese reads English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageBit);
        writeSettings(c.languageBit);
        TamrelProcess tamrel("/i" + ini_);
        ASSERT_TRUE(tamrel.ready());
        EXPECT_EQ(AboutWindowOf(tamrel.processId()), nullptr);

        PostMessageW(tamrel.window(), WM_COMMAND, ID_SCRIPT_HELP, 0);
        HWND help = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (help = HelpWindowOf(tamrel.processId())) != nullptr; }));
        EXPECT_EQ(TextOf(help), c.caption);
        HWND text = GetDlgItem(help, IDC_HELP_TEXT);
        ASSERT_NE(text, nullptr);
        const std::wstring manual = TextOf(text);
        EXPECT_EQ(manual.rfind(c.manualTitle, 0), 0u) << manual.substr(0, 80).c_str();
        EXPECT_NE(manual.find(L"### `waitfortarget`\r\n"), std::wstring::npos);  // the whole text, CR LF lines

        // The other item switches the text; the same item again closes the window.
        PostMessageW(tamrel.window(), WM_COMMAND, ID_HISTORY, 0);
        EXPECT_TRUE(WaitUntil([&] { return TextOf(text).rfind(c.historyTitle, 0) == 0; }));
        PostMessageW(tamrel.window(), WM_COMMAND, ID_HISTORY, 0);
        EXPECT_TRUE(WaitUntil([&] { return HelpWindowOf(tamrel.processId()) == nullptr; }));
        EXPECT_TRUE(tamrel.closeAndWait());
    }
}

TEST_F(HelpWindowTest, AboutShowsByItselfOnceForANewVersionAndFromTheMenu) {
    std::ofstream(ini_, std::ios::binary) << "[Tamrel]\r\nLanguage=4\r\nFl=21100\r\n";
    {
        TamrelProcess tamrel("/i" + ini_);
        ASSERT_TRUE(tamrel.ready());
        HWND about = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (about = AboutWindowOf(tamrel.processId())) != nullptr; }));
        EXPECT_EQ(TextOf(about), L"About Tamrel");
        EXPECT_EQ(TextOf(GetDlgItem(about, IDC_ABOUT_VERSION)), L"Version 2.12");
        EXPECT_EQ(TextOf(GetDlgItem(about, IDC_ABOUT_RELEASED)).rfind(L"Released: ", 0), 0u);
        // It leaves the main window the active one.
        EXPECT_NE(GetForegroundWindow(), about);
        SendMessageW(about, WM_COMMAND, IDC_ABOUT_CLOSE, 0);
        EXPECT_FALSE(IsWindowVisible(about));
        ASSERT_TRUE(tamrel.closeAndWait());
    }
    EXPECT_NE(ReadFile(ini_).find("Fl=21200"), std::string::npos) << ReadFile(ini_);

    TamrelProcess again("/i" + ini_);
    ASSERT_TRUE(again.ready());
    EXPECT_EQ(AboutWindowOf(again.processId()), nullptr);
    PostMessageW(again.window(), WM_COMMAND, ID_ABOUT, 0);
    EXPECT_TRUE(WaitUntil([&] { return AboutWindowOf(again.processId()) != nullptr; }));
    EXPECT_TRUE(again.closeAndWait());
}

}  // namespace
}  // namespace tamrel_window_test

namespace tamrel_window_test {
namespace {

// The tray icon's menu opens over the focus keeper, which stays quiet then;
// activated afterwards it hands the focus to the editor.
TEST_F(HelpWindowTest, TheTrayMenuComesForwardOnTheFocusKeeperWhichHandsTheFocusOn) {
    std::ofstream(ini_, std::ios::binary) << "[Tamrel]\r\nLanguage=4\r\nFl=21200\r\n";
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    const DWORD pid = tamrel.processId();
    HWND keeper = TopWindowOfClass(pid, TAMREL_FOCUS_KEEPER_CLASS);
    ASSERT_NE(keeper, nullptr);
    RECT r;
    ASSERT_TRUE(GetWindowRect(keeper, &r));
    EXPECT_EQ(r.right - r.left, 0);

    constexpr UINT kTrayMessage = WM_USER + 100;
    PostMessageW(tamrel.window(), kTrayMessage, 0, WM_RBUTTONUP);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = TopWindowOfClass(pid, L"#32768")); }));
    EXPECT_EQ(GetForegroundWindow(), keeper);  // not handed on while the menu opens
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitUntil([&] { return TopWindowOfClass(pid, L"#32768") == nullptr; }));

    // Activated (as the system tells a window), it hands the focus to the editor.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(tamrel.window(), nullptr);
    ASSERT_TRUE(GetGUIThreadInfo(thread, &info));
    ASSERT_NE(info.hwndFocus, tamrel.control(IDC_EDITOR));  // the menu took it
    PostMessageW(keeper, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(WaitUntil([&] {
        return GetGUIThreadInfo(thread, &info) && info.hwndFocus == tamrel.control(IDC_EDITOR) &&
               GetForegroundWindow() == tamrel.window();
    })) << "focus " << info.hwndFocus << ", foreground " << GetForegroundWindow();
    EXPECT_TRUE(tamrel.closeAndWait());
}

}  // namespace
}  // namespace tamrel_window_test
