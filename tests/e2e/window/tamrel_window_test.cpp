// Tamrel.exe driven through its own window messages: a script loaded with
// /s runs from the start button; pause, step and stop work from the buttons;
// tabs are added and removed; closing writes the settings file and a second
// start restores the slots and their delays.
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/win32/testing/test_desktop.h"
#include "shell/win32/resource.h"

namespace {

namespace e2e = tamrel::platform::win32::e2e;

std::wstring Wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    const int n = MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                      static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return out;
}

bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        e2e::Pump(5);
    }
    return done();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A running Tamrel.exe and the controls of its Script page.
class TamrelProcess {
public:
    explicit TamrelProcess(const std::string& arguments) {
        std::string folder = e2e::ProgramPath1251();
        folder = folder.substr(0, folder.find_last_of('\\'));
        std::wstring command = L"\"" + Wide(folder) + L"\\Tamrel.exe\" " + Wide(arguments);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &info_))
            return;
        WaitUntil([&] {
            EnumWindows(
                [](HWND w, LPARAM self) -> BOOL {
                    auto* me = reinterpret_cast<TamrelProcess*>(self);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(w, &pid);
                    wchar_t cls[64] = L"";
                    GetClassNameW(w, cls, 64);
                    if (pid == me->info_.dwProcessId && std::wstring(cls) == L"TamrelMainWindow") me->main_ = w;
                    return me->main_ == nullptr;
                },
                reinterpret_cast<LPARAM>(this));
            return main_ != nullptr && IsWindowVisible(main_);
        });
        if (!main_) return;
        EnumChildWindows(
            main_,
            [](HWND w, LPARAM self) -> BOOL {
                if (GetDlgCtrlID(w) == IDC_START) reinterpret_cast<TamrelProcess*>(self)->page_ = GetParent(w);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
    }
    ~TamrelProcess() {
        if (info_.hProcess) {
            if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 9);
            CloseHandle(info_.hProcess);
            CloseHandle(info_.hThread);
        }
    }
    bool ready() const { return page_ != nullptr; }
    HWND window() const { return main_; }
    DWORD processId() const { return info_.dwProcessId; }
    HWND control(int id) const { return GetDlgItem(page_, id); }
    void click(int id) { SendMessageW(control(id), BM_CLICK, 0, 0); }
    // A click that fails instead of hanging when the window does not answer.
    bool clickAnswered(int id) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(control(id), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
    }
    bool exited() { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }
    bool checked(int id) { return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    int gauge() { return static_cast<int>(SendMessageW(control(IDC_GAUGE), PBM_GETPOS, 0, 0)); }
    int tabCount() { return static_cast<int>(SendMessageW(control(IDC_SLOT_TABS), TCM_GETITEMCOUNT, 0, 0)); }
    std::wstring text(int id) {
        wchar_t buffer[4096] = L"";
        SendMessageW(control(id), WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // A tab's caption, read through a buffer in Tamrel's own memory.
    std::wstring tabCaption(int index) {
        const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                           info_.dwProcessId);
        if (!process) return L"?";
        void* remote = VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
        std::wstring caption = L"?";
        if (remote) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof item);
            item.cchTextMax = 64;
            SIZE_T done = 0;
            wchar_t text[64] = L"";
            if (WriteProcessMemory(process, remote, &item, sizeof item, &done) &&
                SendMessageW(control(IDC_SLOT_TABS), TCM_GETITEMW, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(remote)) &&
                ReadProcessMemory(process, item.pszText, text, sizeof text, &done))
                caption = text;
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        }
        CloseHandle(process);
        return caption;
    }
    // Sends a message whose parameter points to `data`, through a copy in
    // Tamrel's own memory, and reads the copy back.
    template <typename T>
    LRESULT sendWithBuffer(HWND to, UINT msg, WPARAM wp, T& data) {
        const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                           info_.dwProcessId);
        if (!process) return 0;
        LRESULT result = 0;
        if (void* remote = VirtualAllocEx(process, nullptr, sizeof data, MEM_COMMIT, PAGE_READWRITE)) {
            SIZE_T done = 0;
            if (WriteProcessMemory(process, remote, &data, sizeof data, &done)) {
                result = SendMessageW(to, msg, wp, reinterpret_cast<LPARAM>(remote));
                ReadProcessMemory(process, remote, &data, sizeof data, &done);
            }
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        }
        CloseHandle(process);
        return result;
    }
    bool closeAndWait() {
        PostMessageW(main_, WM_CLOSE, 0, 0);
        return WaitUntil([&] { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }, 30000);
    }

private:
    PROCESS_INFORMATION info_{};
    HWND main_ = nullptr;
    HWND page_ = nullptr;
};

class TamrelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = e2e::TempFolder1251() + "\\tamrel_window_" + std::to_string(e2e::CurrentProcessId());
        e2e::RemoveTree(folder_);
        ASSERT_TRUE(e2e::CreateFolder(folder_));
        script_ = folder_ + "\\count.40.txt";
        std::ofstream(script_, std::ios::binary) << "set #a 1\r\nset #a #a + 1\r\nset #a #a + 2\r\nsend F5\r\n";
        ini_ = folder_ + "\\tamrel.ini";
    }
    void TearDown() override { e2e::RemoveTree(folder_); }

    std::string folder_, script_, ini_;
};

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

HWND FindBox() { return FindWindowW(nullptr, L"Tamrel Message"); }
HWND FindErrorBox() { return FindWindowW(nullptr, L"Tamrel Error Message"); }

// The message of a message box (its static text).
std::wstring BoxText(HWND box) {
    std::wstring found;
    EnumChildWindows(
        box,
        [](HWND w, LPARAM out) -> BOOL {
            wchar_t cls[32] = L"", message[512] = L"";
            GetClassNameW(w, cls, 32);
            SendMessageW(w, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(message));
            if (std::wstring(cls) == L"Static" && message[0]) *reinterpret_cast<std::wstring*>(out) = message;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ChildOfClass(HWND parent, const wchar_t* cls) {
    struct Search {
        const wchar_t* cls;
        HWND found;
    } search{cls, nullptr};
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[64] = L"";
            GetClassNameW(w, name, 64);
            if (lstrcmpiW(name, s->cls) == 0) s->found = w;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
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

// A top-level window of the process that holds a control with this id.
HWND FindDialogWith(DWORD pid, int control) {
    struct Search {
        DWORD pid;
        int control;
        HWND found;
    } search{pid, control, nullptr};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == s->pid && IsWindowVisible(w) && GetDlgItem(w, s->control)) s->found = w;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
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

// clientsim.exe at 600, 40, logging what it receives; closed at the end.
class SimulatedClient {
public:
    explicit SimulatedClient(const std::string& log) : log_(log) {
        std::string folder = e2e::ProgramPath1251();
        folder = folder.substr(0, folder.find_last_of('\\'));
        std::wstring command = L"\"" + Wide(folder) + L"\\clientsim.exe\" --log \"" + Wide(log) + L"\" --pos 600,40";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &info_))
            WaitUntil([&] { return ReadFile(log_).find("ready") != std::string::npos; });
    }
    ~SimulatedClient() {
        if (!info_.hProcess) return;
        if (HWND w = FindWindowW(L"Ultima Online", nullptr)) PostMessageW(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(info_.hProcess, 10000) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 9);
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
    }
    bool ready() { return info_.hProcess && ReadFile(log_).find("ready") != std::string::npos; }

private:
    std::string log_;
    PROCESS_INFORMATION info_{};
};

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

// The review of a script from someone else, as a player meets it: the first
// Start of a script that reaches outside the game shows its lines; "Cancel"
// starts nothing, "Run" starts it and trusts it, and the next Start asks no
// more.
HWND ReviewWindowOf(DWORD pid) {
    struct Search {
        DWORD pid;
        HWND found;
    } search{pid, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            wchar_t cls[16] = L"";
            GetClassNameW(w, cls, 16);
            if (owner == s->pid && std::wstring(cls) == L"#32770" && IsWindowVisible(w) &&
                GetDlgItem(w, 101) != nullptr)
                s->found = w;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring TextOf(HWND w) {
    wchar_t buffer[4096] = L"";
    SendMessageW(w, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer));
    return buffer;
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
    EXPECT_NE(ReadFile(ini_).find("[Trust]"), std::string::npos);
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
