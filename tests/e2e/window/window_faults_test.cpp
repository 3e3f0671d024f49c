// Faults a player met in the first hour, each driven through Tamrel.exe's own
// window messages: runs that survive tab switches, a running line that never
// holds the script back and whose mark shows in the disabled editor, pointing
// at Tamrel itself, values inserted over the run's line mark, the size and
// version that "Save settings" writes, and the font dialog.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shell/win32/window_bridge.h"
#include "tamrel_process.h"

namespace {

using namespace tamrel_window_test;

// A window of class "Ultima Online" in this test: Tamrel binds its first
// slot to it at start. It counts the F5 presses it receives.
class CountingClient {
public:
    CountingClient() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = [](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (msg == WM_KEYDOWN && wp == VK_F5) ++f5Presses;
            return DefWindowProcW(w, msg, wp, lp);
        };
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"Ultima Online";
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"Ultima Online - counting", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                700, 500, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        f5Presses = 0;
    }
    ~CountingClient() {
        DestroyWindow(hwnd_);
        UnregisterClassW(L"Ultima Online", GetModuleHandleW(nullptr));
    }
    HWND handle() const { return hwnd_; }
    static inline int f5Presses = 0;

private:
    HWND hwnd_;
};

// A script of `count` lines that each create a variable of their own.
std::string ManyVariables(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "set #v" + std::to_string(i) + " " + std::to_string(i) + "\r\n";
    return text;
}

bool ReadOnly(HWND editor) { return (GetWindowLongW(editor, GWL_STYLE) & ES_READONLY) != 0; }

// The running look of the shown slot: Start down, Pause usable, the editor
// read-only.
::testing::AssertionResult LooksRunning(TamrelProcess& tamrel) {
    if (!tamrel.checked(IDC_START)) return ::testing::AssertionFailure() << "Start is up";
    if (!IsWindowEnabled(tamrel.control(IDC_PAUSE))) return ::testing::AssertionFailure() << "Pause is disabled";
    if (!ReadOnly(tamrel.control(IDC_EDITOR))) return ::testing::AssertionFailure() << "the editor is editable";
    return ::testing::AssertionSuccess();
}

// Selects a slot tab as a click does (the tab control tells its page).
void SelectSlotTab(TamrelProcess& tamrel, int index) {
    SendMessageW(tamrel.control(IDC_SLOT_TABS), TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
    e2e::Pump(20);
}

TEST_F(TamrelWindowTest, TabSwitchesNeitherEndNorHideALongRun) {
    const std::string script = folder_ + "\\many.0.txt";
    constexpr int kLines = 10000;
    std::ofstream(script, std::ios::binary) << ManyVariables(kLines) << "wait 1h\r\n";
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    // The run goes in slot 1, as the player had it.
    tamrel.click(IDC_ADD);
    ASSERT_EQ(tamrel.tabCount(), 2);
    const std::wstring text = Wide(ReadFile(script));
    SendMessageW(tamrel.control(IDC_EDITOR), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(tamrel.control(IDC_DELAY), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0"));
    tamrel.click(IDC_START);
    ASSERT_TRUE(LooksRunning(tamrel));
    // Its tab is left at once: the run goes on hidden to the "wait" at its
    // end. Shown again, it shows that line, not where it was left.
    SelectSlotTab(tamrel, 0);
    EXPECT_FALSE(tamrel.checked(IDC_START));
    e2e::Pump(3000);
    SelectSlotTab(tamrel, 1);
    ASSERT_TRUE(LooksRunning(tamrel));
    EXPECT_TRUE(WaitUntil([&] { return tamrel.gauge() == kLines + 1; }, 3000)) << tamrel.gauge();

    const HWND grid = tamrel.control(IDC_VARIABLES);
    for (int round = 0; round < 6; ++round) {
        SelectSlotTab(tamrel, 0);
        EXPECT_FALSE(tamrel.checked(IDC_START)) << "round " << round;
        if (round % 2) {  // and the pages, at another moment
            SendMessageW(tamrel.window(), tamrel::win32ui::kShowPageMessage, 0, 0);
            e2e::Pump(30);
            SendMessageW(tamrel.window(), tamrel::win32ui::kShowPageMessage, 1, 0);
        }
        SelectSlotTab(tamrel, 1);
        ASSERT_TRUE(LooksRunning(tamrel)) << "round " << round;
        // The grid names the shown slot's variables, those made while its
        // tab was not shown as well.
        EXPECT_EQ(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0), kLines + 1) << "round " << round;
        EXPECT_EQ(tamrel.listText(grid, kLines, 0), L"#v" + std::to_wstring(kLines - 1)) << "round " << round;
        e2e::Pump(static_cast<uint32_t>(37 * round));
    }
    EXPECT_TRUE(LooksRunning(tamrel));
    EXPECT_EQ(tamrel.listText(grid, kLines, 0), L"#v" + std::to_wstring(kLines - 1));
    EXPECT_TRUE(tamrel.closeAndWait());
}

// The running line and the gauge are shown by the main thread when it can:
// a run goes on while the window cannot answer at all.
TEST_F(TamrelWindowTest, ARunNeverWaitsForTheWindow) {
    CountingClient client;
    const std::string script = folder_ + "\\keys.0.txt";
    std::ofstream(script, std::ios::binary) << "set #i 0\r\nwhile #i < 100000000\r\nset #i #i + 1\r\nsend F5\r\n"
                                               "wait 5\r\nend_while\r\n";
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    tamrel.click(IDC_START);
    ASSERT_TRUE(WaitUntil([] { return CountingClient::f5Presses >= 5; }));
    const HANDLE main = OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(tamrel.window(), nullptr));
    ASSERT_NE(main, nullptr);
    // A thread suspended at a random moment may hold a lock every thread of
    // the process takes now and then (the process heap's); a script line
    // allocating then waits for it, whatever the window does. So a frozen
    // run counts only when it froze at several moments: a run that waits for
    // the window is frozen at all of them.
    int during = 0;
    for (int attempt = 0; attempt < 5 && during <= 20; ++attempt) {
        ASSERT_NE(SuspendThread(main), static_cast<DWORD>(-1));
        const int before = CountingClient::f5Presses;
        e2e::Pump(1000);
        during = CountingClient::f5Presses - before;
        ResumeThread(main);
        e2e::Pump(300);
    }
    CloseHandle(main);
    EXPECT_GT(during, 20) << "keys delivered while the window was frozen";
    // The line shown catches up once the window answers again.
    const int gauge = tamrel.gauge();
    EXPECT_TRUE(WaitUntil([&] { return tamrel.gauge() != gauge; }));
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, PointingAtTamrelItselfIsRefused) {
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    RECT r;
    ASSERT_TRUE(GetWindowRect(tamrel.control(IDC_EDITOR), &r));
    ASSERT_TRUE(SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    PostMessageW(tamrel.window(), WM_COMMAND, ID_CTRL_A, 0);
    ASSERT_TRUE(WaitUntil([] { return FindErrorBox() != nullptr; }));
    EXPECT_EQ(BoxText(FindErrorBox()), L"Can't find work window");
    PostMessageW(FindErrorBox(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([] { return FindErrorBox() == nullptr; }));
    EXPECT_EQ(tamrel.text(IDC_XYABS), L"0, 0");  // nothing was captured
    EXPECT_TRUE(tamrel.closeAndWait());
}

// After a run the line mark is no selection of the player's: a captured
// colour goes in at the caret and replaces nothing.
TEST_F(TamrelWindowTest, ACapturedColourNeverReplacesTheRunsLineMark) {
    CountingClient client;
    const std::string script = folder_ + "\\mark.0.txt";
    std::ofstream(script, std::ios::binary) << "set #n 1\r\nwait 1h\r\n";
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    tamrel.click(IDC_START);
    ASSERT_TRUE(WaitUntil([&] { return tamrel.gauge() == 2; }));
    tamrel.click(IDC_START);
    ASSERT_FALSE(ReadOnly(tamrel.control(IDC_EDITOR)));
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(client.handle(), &origin));
    ASSERT_TRUE(SetCursorPos(origin.x + 5, origin.y + 5));
    SendMessageW(tamrel.window(), WM_COMMAND, ID_CTRL_A, 0);
    const std::wstring colour = tamrel.text(IDC_COLOR);
    const std::wstring text = tamrel.text(IDC_EDITOR);
    EXPECT_NE(text.find(L"set #n 1\r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"wait 1h"), std::wstring::npos) << text;
    EXPECT_NE(text.find(colour + L" "), std::wstring::npos) << text;
    EXPECT_TRUE(tamrel.closeAndWait());
}

// Highlighted pixels of the screen in the first character cell at `offset`
// of the editor.
int HighlightedPixels(HWND editor, WPARAM offset) {
    const LRESULT at = SendMessageW(editor, EM_POSFROMCHAR, offset, 0);
    if (at == -1) return -1;
    POINT cell{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    RECT client{};
    GetClientRect(editor, &client);
    if (!PtInRect(&client, cell)) return -1;
    ClientToScreen(editor, &cell);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    HDC screen = GetDC(nullptr);
    int count = 0;
    for (int y = 1; y < 12; ++y)
        for (int x = 0; x < 5; ++x) count += GetPixel(screen, cell.x + x, cell.y + y) == highlight;
    ReleaseDC(nullptr, screen);
    return count;
}

// The running line's mark is a selection of the disabled editor, which the
// control itself does not paint: the player still sees it, and only there,
// also after the editor scrolled with the run many times.
TEST_F(TamrelWindowTest, TheRunningLinesMarkShowsInTheDisabledEditor) {
    CountingClient client;
    // Room for many lines, and no About over the editor.
    std::ofstream(ini_, std::ios::binary) << "[Tamrel]\r\nFl=21200\r\nScriptWidth=600\r\nScriptHeight=480\r\n";
    const std::string script = folder_ + "\\shown.1.txt";  // a millisecond between lines
    constexpr int kLines = 600;
    std::ofstream(script, std::ios::binary) << ManyVariables(kLines) << "wait 1h\r\n";
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    tamrel.click(IDC_START);
    const HWND editor = tamrel.control(IDC_EDITOR);
    ASSERT_FALSE(IsWindowEnabled(editor));
    SetForegroundWindow(tamrel.window());
    ASSERT_TRUE(WaitUntil([&] { return tamrel.gauge() == kLines + 1; }));
    const auto waitLine = static_cast<WPARAM>(SendMessageW(editor, EM_LINEINDEX, kLines, 0));
    EXPECT_TRUE(WaitUntil([&] { return HighlightedPixels(editor, waitLine) > 10; })) << HighlightedPixels(editor, waitLine);
    // No other line shows a mark, none left behind by a scroll.
    const auto first = static_cast<int>(SendMessageW(editor, EM_GETFIRSTVISIBLELINE, 0, 0));
    int checked = 0;
    for (int line = first; line < kLines; ++line) {
        const int pixels = HighlightedPixels(editor, static_cast<WPARAM>(SendMessageW(editor, EM_LINEINDEX, line, 0)));
        if (pixels < 0) continue;  // not in view
        ++checked;
        EXPECT_EQ(pixels, 0) << "line " << line;
    }
    EXPECT_GT(checked, 5);
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, SaveSettingsWritesTheVersionAndTheWindowsSize) {
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    ASSERT_TRUE(SetWindowPos(tamrel.window(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER));
    SendMessageW(tamrel.window(), WM_COMMAND, ID_SAVE_OPTIONS, 0);
    const std::string settings = ReadFile(ini_);
    EXPECT_NE(settings.find("Version=1.26.4b"), std::string::npos) << settings;
    EXPECT_NE(settings.find("ScriptWidth=640"), std::string::npos) << settings;
    EXPECT_NE(settings.find("ScriptHeight=480"), std::string::npos) << settings;
    EXPECT_TRUE(tamrel.closeAndWait());

    TamrelProcess again("/i" + ini_);
    ASSERT_TRUE(again.ready());
    RECT r;
    ASSERT_TRUE(GetWindowRect(again.window(), &r));
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    EXPECT_TRUE(again.closeAndWait());
}

// The stored face is not on this system: the editor and the dialog take the
// message font at 8 points, and OK keeps it.
TEST_F(TamrelWindowTest, TheFontDialogOpensOnTheEditorsFont) {
    std::ofstream(ini_, std::ios::binary) << "[Script]\r\nFontName=No Such Face At All\r\nFontSize=30\r\n";
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    PostMessageW(tamrel.window(), WM_COMMAND, ID_FONT, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialogWith(tamrel.processId(), psh3)) != nullptr; }));
    wchar_t face[LF_FACESIZE] = L"", size[16] = L"";
    GetDlgItemTextW(dialog, cmb1, face, LF_FACESIZE);
    GetDlgItemTextW(dialog, cmb3, size, 16);
    // The message font's real face, as this system gives it.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    HFONT message = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, message);
    wchar_t real[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, real);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(message);
    EXPECT_STREQ(face, real);
    EXPECT_STREQ(size, L"8");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    SendMessageW(tamrel.window(), WM_COMMAND, ID_SAVE_OPTIONS, 0);
    const std::string settings = ReadFile(ini_);
    EXPECT_NE(settings.find("FontSize=8"), std::string::npos) << settings;
    std::string narrowFace;
    for (const wchar_t* c = real; *c; ++c) narrowFace += static_cast<char>(*c);
    EXPECT_NE(settings.find("FontName=" + narrowFace), std::string::npos) << settings;
    EXPECT_TRUE(tamrel.closeAndWait());
}

}  // namespace
