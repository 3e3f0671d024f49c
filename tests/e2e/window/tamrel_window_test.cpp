// Tamrel.exe driven through its own window messages: a script loaded with
// /s runs from the start button; pause, step and stop work from the buttons;
// tabs are added and removed; closing writes the settings file and a second
// start restores the slots and their delays.
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shell/win32/hotkey_ids.h"
#include "tamrel_process.h"

namespace {

using namespace tamrel_window_test;

TEST_F(TamrelWindowTest, RunsPausesStepsStopsAndRestoresItsSlots) {
    {
        TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
        ASSERT_TRUE(tamrel.ready());
        EXPECT_EQ(tamrel.text(IDC_DELAY), L"40");
        EXPECT_NE(tamrel.text(IDC_EDITOR).find(L"set #a #a + 2"), std::wstring::npos);

        tamrel.click(IDC_START);
        EXPECT_TRUE(tamrel.checked(IDC_START));
        EXPECT_TRUE(IsWindowEnabled(tamrel.control(IDC_PAUSE)));
        // The running line moves through all four lines.
        ASSERT_TRUE(WaitUntil([&] { return tamrel.gauge() == 4; }));
        ASSERT_TRUE(WaitUntil([&] { return tamrel.gauge() == 1; }));

        tamrel.click(IDC_PAUSE);
        EXPECT_TRUE(tamrel.checked(IDC_PAUSE));
        e2e::Pump(200);
        const int parked = tamrel.gauge();
        e2e::Pump(300);
        EXPECT_EQ(tamrel.gauge(), parked);

        // In step mode each release of the pause button runs one line.
        tamrel.click(IDC_STEP);
        tamrel.click(IDC_PAUSE);
        ASSERT_TRUE(WaitUntil([&] { return tamrel.gauge() == parked % 4 + 1; }));
        EXPECT_TRUE(tamrel.checked(IDC_PAUSE));
        e2e::Pump(300);
        EXPECT_EQ(tamrel.gauge(), parked % 4 + 1);
        tamrel.click(IDC_STEP);

        tamrel.click(IDC_START);
        EXPECT_FALSE(tamrel.checked(IDC_START));
        EXPECT_FALSE(IsWindowEnabled(tamrel.control(IDC_PAUSE)));
        EXPECT_FALSE(tamrel.checked(IDC_PAUSE));

        // Tabs: "+" numbers after the last tab; "-" removes the shown one.
        tamrel.click(IDC_ADD);
        tamrel.click(IDC_ADD);
        ASSERT_EQ(tamrel.tabCount(), 3);
        EXPECT_EQ(tamrel.tabCaption(2), L"2");
        tamrel.click(IDC_REMOVE);
        ASSERT_EQ(tamrel.tabCount(), 2);
        tamrel.click(IDC_ADD);
        EXPECT_EQ(tamrel.tabCaption(2), L"2");
        tamrel.click(IDC_REMOVE);
        tamrel.click(IDC_REMOVE);
        EXPECT_EQ(tamrel.tabCount(), 1);
        tamrel.click(IDC_REMOVE);  // the last tab stays
        EXPECT_EQ(tamrel.tabCount(), 1);

        SendMessageW(tamrel.control(IDC_DELAY), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"75"));
        ASSERT_TRUE(tamrel.closeAndWait());
    }
    const std::string settings = ReadFile(ini_);
    EXPECT_NE(settings.find("Last_script0=" + script_), std::string::npos) << settings;
    EXPECT_NE(settings.find("Script_delay0=75"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Line_0=" + script_), std::string::npos) << settings;

    TamrelProcess again("/i" + ini_);
    ASSERT_TRUE(again.ready());
    EXPECT_EQ(again.text(IDC_DELAY), L"75");
    EXPECT_NE(again.text(IDC_EDITOR).find(L"set #a #a + 2"), std::wstring::npos);
    EXPECT_TRUE(again.closeAndWait());
}


TEST_F(TamrelWindowTest, AnEditInTheVariableGridReachesTheRunningScript) {
    const std::string script = folder_ + "\\loop.10.txt";
    std::ofstream(script, std::ios::binary) << "set #n 1\r\nwhile #n < 42\r\nwait 20\r\nend_while\r\nend_script\r\n";
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    tamrel.click(IDC_START);
    const HWND list = tamrel.control(IDC_VARIABLES);
    // Rows: the timer, then #n.
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 2; }));
    e2e::Pump(200);
    EXPECT_TRUE(tamrel.checked(IDC_START));  // the loop waits for #n

    // F2 on the selected row opens the value too; Escape leaves it unchanged.
    LVITEMW select{};
    select.stateMask = select.state = LVIS_SELECTED | LVIS_FOCUSED;
    ASSERT_TRUE(tamrel.sendWithBuffer(list, LVM_SETITEMSTATE, 1, select));
    SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
    HWND cancelled = ChildOfClass(list, L"Edit");
    ASSERT_NE(cancelled, nullptr);
    SendMessageW(cancelled, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"42"));
    SendMessageW(cancelled, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(ChildOfClass(list, L"Edit"), nullptr);
    e2e::Pump(200);
    EXPECT_TRUE(tamrel.checked(IDC_START));

    RECT row{};
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(tamrel.sendWithBuffer(list, LVM_GETITEMRECT, 1, row));
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.right - 4, (row.top + row.bottom) / 2));
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = ChildOfClass(list, L"Edit")) != nullptr; }));
    wchar_t shown[32] = L"";
    SendMessageW(edit, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"1");
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"42"));
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(ChildOfClass(list, L"Edit"), nullptr);
    // The loop sees #n = 42 and the script ends itself.
    EXPECT_TRUE(WaitUntil([&] { return !tamrel.checked(IDC_START); }));
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, TheFontDialogsApplySetsTheEditorFontAndTheSettings) {
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    const HWND editor = tamrel.control(IDC_EDITOR);
    // The top of the second line is the height of a line in the editor's font.
    const auto lineHeight = [&] {
        const auto second = SendMessageW(editor, EM_LINEINDEX, 1, 0);
        return static_cast<int>(HIWORD(SendMessageW(editor, EM_POSFROMCHAR, static_cast<WPARAM>(second), 0)));
    };
    const int before = lineHeight();
    ASSERT_GT(before, 0);

    PostMessageW(tamrel.window(), WM_COMMAND, ID_FONT, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialogWith(tamrel.processId(), psh3)) != nullptr; }));
    SendMessageW(GetDlgItem(dialog, cmb3), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"28"));
    SendMessageW(GetDlgItem(dialog, psh3), BM_CLICK, 0, 0);
    EXPECT_GT(lineHeight(), before * 2);
    EXPECT_TRUE(IsWindow(dialog));  // Apply leaves the dialog open
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_GT(lineHeight(), before * 2);  // Cancel keeps what was applied

    SendMessageW(tamrel.window(), WM_COMMAND, ID_SAVE_OPTIONS, 0);
    EXPECT_NE(ReadFile(ini_).find("FontSize=28"), std::string::npos) << ReadFile(ini_);
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, TheScriptWindowTakesTheTabsEditorAndFileButtons) {
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    const HWND page = GetParent(tamrel.control(IDC_START));
    const int moving[] = {IDC_SLOT_TABS, IDC_EDITOR, IDC_LOAD, IDC_SAVE_BUTTON, IDC_HIDE_ON_MAX};
    HWND moved[std::size(moving)];
    for (size_t i = 0; i < std::size(moving); ++i) ASSERT_TRUE(moved[i] = tamrel.control(moving[i]));
    const HWND hide = moved[4];
    EXPECT_FALSE(IsWindowVisible(hide));  // only the script window shows it

    const auto open = [&] {
        PostMessageW(tamrel.window(), WM_COMMAND, ID_EDIT_ZOOM, 0);
        HWND w = nullptr;
        WaitUntil([&] { return (w = FindWindowW(L"TamrelScriptWindow", nullptr)) && IsWindowVisible(w); });
        return w;
    };
    const auto text = [](HWND w) {
        wchar_t buffer[128] = L"";
        SendMessageW(w, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(buffer));
        return std::wstring(buffer);
    };
    HWND window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(window), L"Editor (count.40.txt)");
    for (HWND control : moved) EXPECT_EQ(GetParent(control), window);
    EXPECT_EQ(GetParent(tamrel.control(IDC_START)), page);  // the run buttons stay
    EXPECT_TRUE(IsWindowVisible(hide));
    RECT editor, client;
    GetWindowRect(moved[1], &editor);
    GetClientRect(window, &client);
    EXPECT_EQ(editor.right - editor.left, client.right);  // the editor fills the width
    // The tabs there follow the slots: "+" on the Script page adds one.
    tamrel.click(IDC_ADD);
    EXPECT_EQ(SendMessageW(moved[0], TCM_GETITEMCOUNT, 0, 0), 2);

    // The Hide button hides and shows the main window.
    EXPECT_EQ(text(hide), L"Hide");
    SendMessageW(hide, BM_CLICK, 0, 0);
    EXPECT_EQ(text(hide), L"Show");
    EXPECT_FALSE(IsWindowVisible(tamrel.window()));
    SendMessageW(hide, BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowVisible(tamrel.window()));

    // Closing it puts everything back.
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }));
    for (HWND control : moved) EXPECT_EQ(GetParent(control), page);
    EXPECT_FALSE(IsWindowVisible(hide));
    EXPECT_TRUE(IsWindowVisible(moved[1]));

    // With "Hide Tamrel on script maximize" the main window goes while it is open.
    SendMessageW(tamrel.window(), WM_COMMAND, ID_HIDE_ON_MAXIMIZE, 0);
    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(tamrel.window()));
    EXPECT_EQ(text(hide), L"Show");
    PostMessageW(tamrel.window(), WM_COMMAND, ID_EDIT_ZOOM, 0);  // "Minimize"
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }));
    EXPECT_TRUE(IsWindowVisible(tamrel.window()));

    // Its place is kept for the settings.
    SendMessageW(tamrel.window(), WM_COMMAND, ID_SAVE_OPTIONS, 0);
    const std::string settings = ReadFile(ini_);
    EXPECT_NE(settings.find("SEditorWidth=" + std::to_string(GetSystemMetrics(SM_CXSCREEN) / 2)), std::string::npos)
        << settings;
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, ThePointPanelInsertsTheChosenKey) {
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    const HWND keys = tamrel.control(IDC_KEYS);
    EXPECT_EQ(SendMessageW(keys, CB_GETCOUNT, 0, 0), 97);
    const std::wstring before = tamrel.text(IDC_EDITOR);
    SendMessageW(tamrel.control(IDC_EDITOR), EM_SETSEL, 0, 0);

    // No key chosen: the user is asked for one and nothing is inserted.
    PostMessageW(tamrel.control(IDC_ADD_KEY), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([] { return FindErrorBox() != nullptr; }));
    EXPECT_EQ(BoxText(FindErrorBox()), L"Set key");
    PostMessageW(FindErrorBox(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([] { return FindErrorBox() == nullptr; }));
    EXPECT_EQ(tamrel.text(IDC_EDITOR), before);

    SendMessageW(keys, CB_SETCURSEL, 4, 0);
    tamrel.click(IDC_ADD_KEY);
    EXPECT_EQ(tamrel.text(IDC_EDITOR), L"F5 " + before);
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, AScriptsMessageBoxNeverFreezesTheWindow) {
    const std::string script = folder_ + "\\unknown.0.txt";
    std::ofstream(script, std::ios::binary) << "hello\r\n";  // pauses the slot with a box
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    tamrel.click(IDC_START);
    ASSERT_TRUE(WaitUntil([] { return FindBox() != nullptr; }));
    // Stop and start again while the old run still waits in its box.
    ASSERT_TRUE(tamrel.clickAnswered(IDC_START));
    EXPECT_FALSE(tamrel.checked(IDC_START));
    ASSERT_TRUE(tamrel.clickAnswered(IDC_START));
    EXPECT_TRUE(tamrel.checked(IDC_START));
    ASSERT_TRUE(tamrel.clickAnswered(IDC_ADD));
    EXPECT_EQ(tamrel.tabCount(), 2);
    // Once the box is closed the held-back start runs and asks again.
    PostMessageW(FindBox(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([] { return FindBox() == nullptr; }));
    EXPECT_TRUE(WaitUntil([] { return FindBox() != nullptr; }));
    // Closing the window with a box open ends the program.
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, PointingShowsAndInsertsThePointUnderTheCursor) {
    SimulatedClient client(folder_ + "\\client.log");
    ASSERT_TRUE(client.ready());
    const HWND window = FindWindowW(L"Ultima Online", nullptr);
    ASSERT_NE(window, nullptr);
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    tamrel.click(IDC_INSERT_XY);
    SendMessageW(tamrel.control(IDC_EDITOR), EM_SETSEL, 0, 0);

    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(window, &origin));
    const POINT at{origin.x + 30, origin.y + 20};
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    SendMessageW(tamrel.window(), WM_COMMAND, ID_CTRL_A, 0);
    EXPECT_EQ(tamrel.text(IDC_XYABS), std::to_wstring(at.x) + L", " + std::to_wstring(at.y));
    EXPECT_EQ(tamrel.text(IDC_XY), L"30, 20");
    // "Automatically determine color" is on by default: the colour goes in first.
    const std::wstring colour = tamrel.text(IDC_COLOR);
    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(colour, std::to_wstring(GetPixel(screen, at.x, at.y)));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(tamrel.text(IDC_EDITOR).rfind(colour + L" 30, 20 set #a 1", 0), 0u) << tamrel.text(IDC_EDITOR);
    // The boxes exclude each other: now the absolute point goes in.
    tamrel.click(IDC_INSERT_XYABS);
    EXPECT_FALSE(tamrel.checked(IDC_INSERT_XY));
    SendMessageW(tamrel.control(IDC_EDITOR), EM_SETSEL, 0, 0);
    SendMessageW(tamrel.window(), WM_COMMAND, ID_CTRL_A, 0);
    EXPECT_EQ(tamrel.text(IDC_EDITOR).rfind(colour + L" " + tamrel.text(IDC_XYABS) + L" " + colour + L" 30, 20 ", 0), 0u)
        << tamrel.text(IDC_EDITOR);
    EXPECT_TRUE(tamrel.closeAndWait());
}

// A window of this test with a caption of its own; it counts the F5 key
// presses it receives.
class ListedWindow {
public:
    ListedWindow(const wchar_t* caption, bool visible) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = [](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (msg == WM_KEYDOWN && wp == VK_F5) ++f5Presses;
            return DefWindowProcW(w, msg, wp, lp);
        };
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TamrelListedWindow";
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, caption, WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 20,
                                600, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~ListedWindow() { DestroyWindow(hwnd_); }
    HWND handle() const { return hwnd_; }
    static inline int f5Presses = 0;

private:
    HWND hwnd_;
};

// The item of a combo box that reads `text`, or -1.
int ComboIndex(HWND combo, const std::wstring& text) {
    const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[256] = L"";
        if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < 255)
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        if (text == item) return static_cast<int>(i);
    }
    return -1;
}

TEST_F(TamrelWindowTest, TheWindowListBindsTheShownSlot) {
    ListedWindow target(L"Tamrel list target", true);
    ListedWindow hidden(L"Tamrel hidden target", false);
    ASSERT_TRUE(target.handle() && hidden.handle());
    const std::string script = folder_ + "\\keys.20.txt";
    std::ofstream(script, std::ios::binary) << "send F5\r\n";
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    const HWND combo = tamrel.control(IDC_WINLIST);

    tamrel.click(IDC_WINLIST_BUTTON);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    const int index = ComboIndex(combo, L"Tamrel list target");
    ASSERT_GE(index, 0);
    EXPECT_EQ(ComboIndex(combo, L"* Tamrel hidden target"), -1);
    EXPECT_EQ(ComboIndex(combo, L""), -1);  // windows without a caption are left out
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(IDC_WINLIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));

    // The shown slot's script now sends its keys there.
    ListedWindow::f5Presses = 0;
    tamrel.click(IDC_START);
    EXPECT_TRUE(WaitUntil([] { return ListedWindow::f5Presses >= 2; }));
    tamrel.click(IDC_START);

    // With "Show all windows" hidden windows are listed too, marked.
    SendMessageW(tamrel.window(), WM_COMMAND, ID_SHOW_ALL_WINDOWS, 0);
    tamrel.click(IDC_WINLIST_BUTTON);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_GE(ComboIndex(combo, L"* Tamrel hidden target"), 0);
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, TheScriptsKeysReachTheSimulatedClient) {
    const std::string log = folder_ + "\\client.log";
    SimulatedClient client(log);
    ASSERT_TRUE(client.ready());
    {
        // Slot 0 binds the client found at start-up; its start sends F5.
        TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
        ASSERT_TRUE(tamrel.ready());
        tamrel.click(IDC_START);
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(log).find("msg WM_KEYDOWN 0x74 ") != std::string::npos; }))
            << ReadFile(log);
        tamrel.click(IDC_START);
        EXPECT_FALSE(tamrel.checked(IDC_START));
        // A run that sent keys and was stopped leaves nothing that faults
        // when the program closes.
        EXPECT_TRUE(tamrel.closeAndWait());
    }
}


// ---- hotkeys and the clicker, driven by real key presses ------------------------------

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The arrival times (ms) of the log's lines that begin with `prefix`.
std::vector<uint64_t> ArrivalTimes(const std::string& log, const std::string& prefix) {
    std::vector<uint64_t> times;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        const size_t t = line.rfind(" t=");
        times.push_back(t == std::string::npos ? 0 : std::stoull(line.substr(t + 3)));
    }
    return times;
}

size_t Count(const std::string& log, const std::string& prefix) { return ArrivalTimes(log, prefix).size(); }

TEST_F(TamrelWindowTest, CtrlOnePressesF1ThreeTimesAQuarterSecondApart) {
    std::ofstream(ini_, std::ios::binary) << "[Click]\r\nKey_1=0\r\nInterval_k1=250\r\nQuantity_k1=3\r\n"
                                             "SendBS_k1=1\r\n[Hotkeys]\r\nEnableHK=1\r\n1=True,1,0,0,1\r\n";
    const std::string log = folder_ + "\\client.log";
    SimulatedClient client(log);
    ASSERT_TRUE(client.ready());
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    HWND button = Descendant(tamrel.window(), IDC_CLICK_START_FIRST + 1);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsChecked(Descendant(tamrel.window(), IDC_HK_BOX_FIRST + 7)));
    EXPECT_EQ(TextOf(Descendant(tamrel.window(), IDC_HK_KEYTEXT_FIRST + 7)), L"Ctrl + 1");

    PressKeys({VK_CONTROL}, '1');
    EXPECT_TRUE(WaitUntil([&] { return IsChecked(button); }, 3000));
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadFile(log), "msg WM_KEYUP 0x70 ") == 3 && !IsChecked(button); }))
        << ReadFile(log);
    e2e::Pump(700);  // nothing more arrives
    const std::string text = ReadFile(log);
    const auto downs = ArrivalTimes(text, "msg WM_KEYDOWN 0x70 0x3b0001");
    ASSERT_EQ(downs.size(), 3u) << text;
    EXPECT_EQ(Count(text, "msg WM_KEYUP 0x70 0xc03b0001"), 3u);
    EXPECT_EQ(Count(text, "msg WM_CHAR "), 0u) << "F1 has no character, so no backspace either";
    for (size_t i = 1; i < downs.size(); ++i) {
        EXPECT_GE(downs[i] - downs[i - 1], 200u) << text;
        EXPECT_LE(downs[i] - downs[i - 1], 450u) << text;
    }
    EXPECT_FALSE(IsChecked(button));
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, ASlotsHotkeyAndTheScriptHotkeysDriveTheShownSlot) {
    const std::string script = folder_ + "\\loop.0.txt";
    std::ofstream(script, std::ios::binary) << "send F5\r\nwait 50\r\n";
    std::ofstream(ini_, std::ios::binary) << "[Hotkeys]\r\nEnableHK=1\r\nSScript=True,Delete,0,1,0\r\n"
                                             "PScript=True,Pause,0,0,0\r\nScriptHKList_0=True,S,0,1,0\r\n"
                                             "[Script]\r\nLast_script0=" + script + "\r\n";
    const std::string log = folder_ + "\\client.log";
    SimulatedClient client(log);
    ASSERT_TRUE(client.ready());
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    auto keys = [&] { return Count(ReadFile(log), "msg WM_KEYDOWN 0x74 "); };
    auto growing = [&] {
        const size_t before = keys();
        return WaitUntil([&] { return keys() > before + 1; }, 5000);
    };

    PressKeys({VK_MENU}, 'S');  // the slot's own hotkey starts it
    ASSERT_TRUE(WaitUntil([&] { return tamrel.checked(IDC_START); }, 3000));
    EXPECT_TRUE(growing()) << ReadFile(log);
    PressKeys({VK_MENU}, 'S');  // and stops it while it runs
    ASSERT_TRUE(WaitUntil([&] { return !tamrel.checked(IDC_START); }, 3000));
    e2e::Pump(300);
    const size_t stopped = keys();
    e2e::Pump(300);
    EXPECT_EQ(keys(), stopped);

    PressKeys({VK_MENU}, VK_DELETE);  // "Start Script" starts the shown slot
    ASSERT_TRUE(WaitUntil([&] { return tamrel.checked(IDC_START); }, 3000));
    EXPECT_TRUE(growing());
    PressKeys({}, VK_PAUSE);  // "Pause Script" pauses it
    ASSERT_TRUE(WaitUntil([&] { return tamrel.checked(IDC_PAUSE); }, 3000));
    e2e::Pump(300);
    const size_t paused = keys();
    e2e::Pump(300);
    EXPECT_EQ(keys(), paused);
    PressKeys({VK_MENU}, 'S');  // the slot's hotkey resumes a paused slot
    ASSERT_TRUE(WaitUntil([&] { return !tamrel.checked(IDC_PAUSE); }, 3000));
    EXPECT_TRUE(growing());
    PressKeys({VK_MENU}, VK_DELETE);  // and "Start Script" stops it
    EXPECT_TRUE(WaitUntil([&] { return !tamrel.checked(IDC_START); }, 3000));
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, ASecondCopyFindsPrintScreenTakenAndTheFirstEditsIt) {
    std::ofstream(ini_, std::ios::binary) << "[Hotkeys]\r\nEnableHK=1\r\nScr=True,PrintScreen,0,0,0\r\n";
    TamrelProcess first("/i" + ini_);
    ASSERT_TRUE(first.ready());
    TamrelProcess second("/i" + ini_);
    ASSERT_TRUE(second.ready());
    EXPECT_TRUE(IsChecked(Descendant(first.window(), IDC_HK_BOX_FIRST)));
    EXPECT_EQ(TextOf(Descendant(first.window(), IDC_HK_KEYTEXT_FIRST)), L"PrintScreen");
    EXPECT_FALSE(IsChecked(Descendant(second.window(), IDC_HK_BOX_FIRST)));
    EXPECT_EQ(TextOf(Descendant(second.window(), IDC_HK_KEYTEXT_FIRST)), L"");
    // Switching hotkeys off and on again in the first restores what it held.
    HWND enable = Descendant(first.window(), IDC_ENABLE_HK);
    SendMessageW(enable, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsChecked(Descendant(first.window(), IDC_HK_BOX_FIRST)));
    SendMessageW(enable, BM_CLICK, 0, 0);
    EXPECT_TRUE(IsChecked(Descendant(first.window(), IDC_HK_BOX_FIRST)));
    EXPECT_EQ(TextOf(Descendant(first.window(), IDC_HK_KEYTEXT_FIRST)), L"PrintScreen");

    // Its key text opens "Edit HotKeys"; F1 with all three modifiers is kept.
    SendMessageW(Descendant(first.window(), IDC_HK_KEYTEXT_FIRST), BM_CLICK, 0, 0);
    const HWND editor =
        TopWindowOf(first.processId(), [](HWND w) { return HasClass(w, L"TamrelHotkeyEditor"); });
    ASSERT_NE(editor, nullptr);
    SendMessageW(GetDlgItem(editor, IDC_HK_KEY_LIST), CB_SETCURSEL, 0, 0);  // F1
    for (int box : {IDC_HK_SHIFT, IDC_HK_ALT, IDC_HK_CTRL}) SendMessageW(GetDlgItem(editor, box), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(GetDlgItem(editor, IDC_HK_APPLY), BM_CLICK, 0, 0);
    EXPECT_EQ(TextOf(Descendant(editor, IDC_HK_KEYTEXT_FIRST)), L"Ctrl + Alt + Shift + F1");
    SendMessageW(GetDlgItem(editor, IDC_HK_CLOSE), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowVisible(editor));
    SendMessageW(first.window(), WM_COMMAND, ID_SAVE_OPTIONS, 0);
    EXPECT_NE(ReadFile(ini_).find("Scr=True,F1,1,1,1"), std::string::npos) << ReadFile(ini_);
}

// ---- the macro recorder ----------------------------------------------------

// A key pressed and released from outside Tamrel, as SendInput gives it
// (the low-level hooks see it, flagged injected).
void PressKey(WORD vk) {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = vk;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The file name box of a file dialog: its first edit control.
HWND FileNameEdit(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND w, LPARAM out) -> BOOL {
            wchar_t cls[32] = L"";
            GetClassNameW(w, cls, 32);
            if (std::wstring(cls) != L"Edit" || !IsWindowVisible(w)) return TRUE;
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(TamrelWindowTest, RecordsKeysAndAClickFromOutsideSavesThemAndPlaysThemIntoTheClient) {
    const std::string log = folder_ + "\\client.log";
    SimulatedClient client(log);
    ASSERT_TRUE(client.ready());
    const HWND window = FindWindowW(L"Ultima Online", nullptr);
    ASSERT_NE(window, nullptr);
    const std::string macro = folder_ + "\\keys.mac";
    {
        TamrelProcess tamrel("/i" + ini_);
        ASSERT_TRUE(tamrel.ready());
        // Nothing recorded yet: Play says so.
        PostMessageW(tamrel.window(), WM_COMMAND, ID_MACRO_PLAY, 0);
        ASSERT_TRUE(WaitUntil([] { return FindErrorBox() != nullptr; }));
        EXPECT_EQ(BoxText(FindErrorBox()), L"Recorder: Nothing to play");
        PostMessageW(FindErrorBox(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([] { return FindErrorBox() == nullptr; }));

        SendMessageW(tamrel.window(), WM_COMMAND, ID_MACRO_RECORD, 0);
        SetForegroundWindow(window);
        e2e::Pump(100);
        PressKey('Q');
        POINT origin{0, 0};
        ASSERT_TRUE(ClientToScreen(window, &origin));
        const POINT at{origin.x + 40, origin.y + 30};
        ASSERT_TRUE(SetCursorPos(at.x, at.y));
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, click, sizeof(INPUT));
        PressKey('W');
        ASSERT_TRUE(WaitUntil([&] { return ReadFile(log).find("msg WM_KEYUP 0x57 ") != std::string::npos; }))
            << ReadFile(log);
        e2e::Pump(100);
        SendMessageW(tamrel.window(), WM_COMMAND, ID_MACRO_STOP, 0);

        PostMessageW(tamrel.window(), WM_COMMAND, ID_MACRO_SAVE, 0);
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (dialog = FindWindowW(nullptr, L"Save macros as...")) != nullptr; }));
        HWND name = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (name = FileNameEdit(dialog)) != nullptr; }));
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(macro).c_str()));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return ReadFile(macro).find("KEYUP 87") != std::string::npos; }))
            << ReadFile(macro);
        // The keys in their order, by virtual key (scan code in the next byte).
        std::istringstream lines(ReadFile(macro));
        std::vector<std::string> keys;
        for (std::string name, rest; lines >> name;) {
            unsigned long param = 0;
            lines >> param;
            std::getline(lines, rest);
            if (name == "KEYDOWN" || name == "KEYUP") keys.push_back(name + " " + std::to_string(param & 0xFF));
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"KEYDOWN 81", "KEYUP 81", "KEYDOWN 87", "KEYUP 87"}));
        const std::string clickAt = " " + std::to_string(at.x) + " " + std::to_string(at.y) + " ";
        EXPECT_NE(ReadFile(macro).find("LBUTTONDOWN" + clickAt), std::string::npos) << ReadFile(macro);
        EXPECT_NE(ReadFile(macro).find("LBUTTONUP" + clickAt), std::string::npos) << ReadFile(macro);

        // Played into the focused client, the keys arrive a second time.
        SetForegroundWindow(window);
        SendMessageW(tamrel.window(), WM_COMMAND, ID_MACRO_PLAY, 0);
        EXPECT_TRUE(WaitUntil([&] { return CountOf(ReadFile(log), "msg WM_KEYUP 0x57 ") >= 2; })) << ReadFile(log);
        EXPECT_EQ(CountOf(ReadFile(log), "msg WM_KEYDOWN 0x51 "), 2u) << ReadFile(log);
        // The click comes back at the recorded point (client point 40, 30).
        EXPECT_EQ(CountOf(ReadFile(log), "msg WM_LBUTTONDOWN 0x1 0x1e0028"), 2u) << ReadFile(log);

        // Played endlessly, the user's Break ends it.
        SendMessageW(tamrel.window(), WM_COMMAND, ID_MACRO_REPEAT_FIRST + 4, 0);
        SendMessageW(tamrel.window(), WM_COMMAND, ID_MACRO_PLAY, 0);
        EXPECT_TRUE(WaitUntil([&] { return CountOf(ReadFile(log), "msg WM_KEYUP 0x57 ") >= 5; })) << ReadFile(log);
        PressKey(VK_CANCEL);
        e2e::Pump(500);
        const size_t afterBreak = CountOf(ReadFile(log), "msg WM_KEYUP 0x57 ");
        e2e::Pump(1000);
        EXPECT_EQ(CountOf(ReadFile(log), "msg WM_KEYUP 0x57 "), afterBreak);
        EXPECT_TRUE(tamrel.closeAndWait());
    }
    // A script's macro_play plays the saved file into the client as well.
    const std::string script = folder_ + "\\play.0.txt";
    std::ofstream(script, std::ios::binary) << "macro_load " << macro << "\r\nmacro_play 2\r\nend_script\r\n";
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    SetForegroundWindow(window);
    tamrel.click(IDC_START);
    EXPECT_TRUE(WaitUntil([&] { return CountOf(ReadFile(log), "msg WM_KEYUP 0x57 ") >= 4; })) << ReadFile(log);
    EXPECT_TRUE(tamrel.closeAndWait());
}

// The review of a script from someone else, as a player meets it: the first
// Start of a script that reaches outside the game shows its lines; "Cancel"
// starts nothing, "Run" starts it and trusts it, and the next Start asks no
// more.
HWND ReviewWindowOf(DWORD pid) {
    return TopWindowOf(pid, [](HWND w) { return HasClass(w, L"#32770") && GetDlgItem(w, 101) != nullptr; });
}

TEST_F(TamrelWindowTest, AScriptThatReachesOutsideIsReviewedBeforeItsFirstStart) {
    const std::string script = folder_ + "\\reach.txt";
    std::ofstream(script, std::ios::binary) << "terminate No Such Window Anywhere\r\nwait 20s\r\n";
    TamrelProcess tamrel("/s" + script + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    // The click is posted: the review holds the start until it is answered.
    auto start = [&] { PostMessageW(tamrel.control(IDC_START), BM_CLICK, 0, 0); };

    start();
    HWND review = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (review = ReviewWindowOf(tamrel.processId())) != nullptr; }));
    EXPECT_NE(TextOf(GetDlgItem(review, 101)).find(L"Line 1: ends the program whose window is titled "
                                                   L"\"No Such Window Anywhere\""),
              std::wstring::npos);
    EXPECT_EQ(TextOf(GetDlgItem(review, IDOK)), L"Run");
    EXPECT_EQ(TextOf(GetDlgItem(review, IDCANCEL)), L"Cancel");
    PostMessageW(GetDlgItem(review, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReviewWindowOf(tamrel.processId()) == nullptr; }));
    e2e::Pump(200);
    EXPECT_FALSE(tamrel.checked(IDC_START));
    EXPECT_EQ(ReadFile(ini_).find("[Trust]"), std::string::npos);

    start();
    ASSERT_TRUE(WaitUntil([&] { return (review = ReviewWindowOf(tamrel.processId())) != nullptr; }));
    PostMessageW(GetDlgItem(review, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return tamrel.checked(IDC_START); }));
    // The trust is written as the review closes, which may come after the
    // button shows the start.
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(ini_).find("[Trust]") != std::string::npos; })) << ReadFile(ini_);
    tamrel.click(IDC_START);
    ASSERT_TRUE(WaitUntil([&] { return !tamrel.checked(IDC_START); }));

    start();
    ASSERT_TRUE(WaitUntil([&] { return tamrel.checked(IDC_START); }));
    e2e::Pump(500);
    EXPECT_EQ(ReviewWindowOf(tamrel.processId()), nullptr);
    tamrel.click(IDC_START);
    ASSERT_TRUE(tamrel.closeAndWait());
}


}  // namespace
