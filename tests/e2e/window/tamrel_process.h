#pragma once
// What the window tests share: Tamrel.exe started with arguments and driven
// through its own window messages, its boxes and dialogs, the simulated
// client, and a fixture with a folder of its own.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/testing/window_search.h"
#include "shell/win32/resource.h"

namespace tamrel_window_test {

namespace e2e = tamrel::platform::win32::e2e;
using e2e::Descendant;
using e2e::HasClass;
using e2e::TopWindowOf;
using e2e::TopWindowOfClass;

inline std::wstring Wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    const int n = MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                      static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return out;
}

inline bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        e2e::Pump(5);
    }
    return done();
}

// UTF-8 of a wide text, for messages that name a control's text.
inline std::string Narrow(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

inline std::string ReadFile(const std::string& path) {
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
        // The first start of a fresh Wine prefix on a busy machine can take
        // well over ten seconds; a later one shows its window within one.
        WaitUntil([&] { return (main_ = e2e::TopWindowOfClass(info_.dwProcessId, L"TamrelMainWindow")) != nullptr; },
                  60000);
        if (!main_) return;
        if (HWND start = Descendant(main_, IDC_START)) page_ = GetParent(start);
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
    std::wstring tabCaption(int index) { return tabCaption(control(IDC_SLOT_TABS), index); }
    std::wstring tabCaption(HWND tabs, int index) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.cchTextMax = kRemoteTextMax;
        return remoteText(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), item, &TCITEMW::pszText, true);
    }
    // The text of a cell of a list view, read the same way (an empty cell
    // answers 0).
    std::wstring listText(HWND list, int row, int column) {
        LVITEMW item{};
        item.iSubItem = column;
        item.cchTextMax = kRemoteTextMax;
        return remoteText(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), item, &LVITEMW::pszText, false);
    }
    // The title of a list view's column, read the same way.
    std::wstring columnTitle(HWND list, int column) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT;
        col.cchTextMax = kRemoteTextMax;
        return remoteText(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), col, &LVCOLUMNW::pszText, true);
    }
    // The texts of a tooltip window's tools, by the tool's window.
    std::vector<std::pair<HWND, std::wstring>> toolTexts(HWND tooltip) {
        std::vector<std::pair<HWND, std::wstring>> out;
        const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                           info_.dwProcessId);
        if (!process) return out;
        if (void* remote = VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE)) {
            const int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                TTTOOLINFOW tool{};
                tool.cbSize = sizeof tool;
                tool.lpszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof tool);
                SIZE_T done = 0;
                wchar_t buffer[512] = L"";
                if (WriteProcessMemory(process, remote, &tool, sizeof tool, &done) &&
                    WriteProcessMemory(process, tool.lpszText, buffer, sizeof buffer, &done) &&
                    SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote)) &&
                    ReadProcessMemory(process, remote, &tool, sizeof tool, &done) &&
                    ReadProcessMemory(process, static_cast<char*>(remote) + sizeof tool, buffer, sizeof buffer, &done)) {
                    buffer[511] = L'\0';
                    out.emplace_back(reinterpret_cast<HWND>(tool.uId), buffer);
                }
            }
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        }
        CloseHandle(process);
        return out;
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
    static constexpr int kRemoteTextMax = 256;
    // Sends `message` to a control of Tamrel with `request` copied into
    // Tamrel's memory, its text pointing at a buffer just after it; the text
    // the control wrote there, or "?" when it could not be read (or, when
    // `checkResult`, when the message answered 0).
    template <typename Request>
    std::wstring remoteText(HWND control, UINT message, WPARAM wp, Request request, wchar_t* Request::*text,
                            bool checkResult) {
        const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                           info_.dwProcessId);
        if (!process) return L"?";
        std::wstring result = L"?";
        if (void* remote = VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE)) {
            request.*text = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof request);
            SIZE_T done = 0;
            wchar_t buffer[kRemoteTextMax] = L"";
            if (WriteProcessMemory(process, remote, &request, sizeof request, &done) &&
                (SendMessageW(control, message, wp, reinterpret_cast<LPARAM>(remote)) || !checkResult) &&
                ReadProcessMemory(process, request.*text, buffer, sizeof buffer, &done)) {
                buffer[kRemoteTextMax - 1] = L'\0';
                result = buffer;
            }
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        }
        CloseHandle(process);
        return result;
    }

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

// Presses a combination through the system's input, as a keyboard would.
inline void PressKeys(std::initializer_list<WORD> modifiers, WORD key) {
    std::vector<INPUT> events;
    auto add = [&](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        events.push_back(in);
    };
    for (WORD m : modifiers) add(m, false);
    add(key, false);
    add(key, true);
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) add(*m, true);
    ASSERT_EQ(SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT)), events.size());
}

// The whole text of a window or control, however long.
inline std::wstring TextOf(HWND w) {
    const auto length = SendMessageW(w, WM_GETTEXTLENGTH, 0, 0);
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(w, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

inline HWND FindBox() { return FindWindowW(nullptr, L"Tamrel Message"); }
inline HWND FindErrorBox() { return FindWindowW(nullptr, L"Tamrel Error Message"); }

// The message of a message box (its static text).
inline std::wstring BoxText(HWND box) {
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

inline HWND ChildOfClass(HWND parent, const wchar_t* cls) {
    return e2e::DescendantWhere(parent, [cls](HWND w) {
        wchar_t name[64] = L"";
        GetClassNameW(w, name, 64);
        return lstrcmpiW(name, cls) == 0;
    });
}

// A top-level window of the process that holds a control with this id.
inline HWND FindDialogWith(DWORD pid, int control) {
    return TopWindowOf(pid, [control](HWND w) { return GetDlgItem(w, control) != nullptr; });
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

}  // namespace tamrel_window_test
