// tamrel-page-shots.exe: starts Tamrel.exe with the given arguments, shows
// each of its five pages in turn and saves a picture of the window for each
// as PREFIX-N.bmp (N = 1 ... 5), then one of the "Edit HotKeys" window as
// PREFIX-6.bmp, then the tool windows as PREFIX-about.bmp, -help, -servers,
// -ship, -pets, -house and -macros, last the "Char parameters" window,
// reading the simulated client (clientsim.exe, started beside it), as
// PREFIX-7.bmp, then closes them.
//   tamrel-page-shots.exe PREFIX TAMREL-ARGUMENTS...
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/win32/testing/window_search.h"
#include "platform/win32/win32_platform.h"
#include "shell/win32/char_panel_ids.h"
#include "shell/win32/help_ids.h"
#include "shell/win32/hotkey_ids.h"
#include "shell/win32/resource.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/window_bridge.h"

namespace {

using tamrel::platform::win32::e2e::Descendant;
using tamrel::platform::win32::e2e::HasClass;
using tamrel::platform::win32::e2e::TopWindowOf;
using tamrel::platform::win32::e2e::TopWindowOfClass;

// Writes a picture of a window; false when it cannot.
bool SaveWindow(tamrel::platform::Platform& platform, HWND window, const std::wstring& name) {
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    const auto image = platform.screen().capture({r.left, r.top, r.right, r.bottom});
    const auto bytes = platform.screen().encodeBmp(image);
    FILE* out = _wfopen(name.c_str(), L"wb");
    const bool written = out && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const bool closed = !out || std::fclose(out) == 0;
    return written && closed;
}

// The window of Tamrel's of this class that `open` shows, once it is
// visible; null when none came within five seconds.
HWND WaitForWindow(DWORD pid, const std::wstring& cls, const std::function<void()>& open) {
    std::vector<HWND> before;
    EnumWindows(
        [](HWND w, LPARAM list) -> BOOL {
            if (IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&before));
    open();
    for (int i = 0; i < 50; ++i) {
        Sleep(100);
        // A window of the class that was not shown before.
        HWND found = TopWindowOf(pid, [&](HWND w) {
            return HasClass(w, cls) && std::find(before.begin(), before.end(), w) == before.end();
        });
        if (found) return found;
    }
    return nullptr;
}

// Opens the character panel beside a simulated client and saves its picture.
bool SaveCharPanel(tamrel::platform::Platform& platform, HWND main, DWORD pid, const std::wstring& folder,
                   const std::wstring& prefix) {
    std::wstring command = L"\"" + folder + L"\\clientsim.exe\" --pos 420,200";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION client{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &client)) {
        std::fprintf(stderr, "cannot start clientsim.exe (error %lu)\n", GetLastError());
        return false;
    }
    for (int i = 0; i < 100 && !FindWindowW(L"Ultima Online", nullptr); ++i) Sleep(100);
    HWND panel = WaitForWindow(pid, L"TamrelCharPanel", [main] { SendMessageW(main, WM_COMMAND, ID_CP_PANEL, 0); });
    if (panel) {
        // Two columns, so that all four parts fit on the small desktop.
        SendMessageW(GetDlgItem(panel, IDC_CP_LAYOUT_FIRST + 3), BM_CLICK, 0, 0);
        SetWindowPos(panel, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    Sleep(1500);  // three ticks of the display
    const bool saved = panel && SaveWindow(platform, panel, prefix + L"-7.bmp");
    SendMessageW(main, WM_COMMAND, ID_CP_PANEL, 0);
    if (HWND w = FindWindowW(L"Ultima Online", nullptr)) PostMessageW(w, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(client.hProcess, 10000) == WAIT_TIMEOUT) TerminateProcess(client.hProcess, 1);
    CloseHandle(client.hProcess);
    CloseHandle(client.hThread);
    return saved;
}

// Pictures of the tool windows: About, Help, the server list, the three
// phrase panels and the message tool bar, each saved as PREFIX-NAME.bmp and
// closed again.
bool SaveToolWindows(tamrel::platform::Platform& platform, HWND main, DWORD pid, const std::wstring& prefix) {
    bool saved = true;
    const std::tuple<int, const wchar_t*, const wchar_t*> menuWindows[] = {
        {ID_ABOUT, TAMREL_ABOUT_CLASS, L"about"},
        {ID_SCRIPT_HELP, TAMREL_HELP_CLASS, L"help"},
        {ID_SELECT_UO_SERVER, L"TamrelServerList", L"servers"}};
    for (const auto& [item, cls, name] : menuWindows) {
        HWND w = WaitForWindow(pid, cls, [&, item = item] { SendMessageW(main, WM_COMMAND, item, 0); });
        Sleep(500);
        saved = w && SaveWindow(platform, w, prefix + L"-" + name + L".bmp") && saved;
        if (w) SendMessageW(w, WM_CLOSE, 0, 0);
    }
    // The panels open and close with their buttons on the "Misc." page.
    SendMessageW(main, tamrel::win32ui::kShowPageMessage, 2, 0);
    const std::pair<int, const wchar_t*> panels[] = {
        {IDC_PANEL_SHIP, L"ship"},
        {IDC_PANEL_ANIMAL, L"pets"},
        {IDC_PANEL_HOUSE, L"house"},
        {IDC_PANEL_MACROS, L"macros"}};
    for (const auto& [id, name] : panels) {
        HWND button = Descendant(main, id);
        if (!button) return false;
        HWND w = WaitForWindow(pid, TAMREL_SIDE_TOOL_CLASS, [button] { SendMessageW(button, BM_CLICK, 0, 0); });
        Sleep(500);
        saved = w && SaveWindow(platform, w, prefix + L"-" + name + L".bmp") && saved;
        SendMessageW(button, BM_CLICK, 0, 0);
    }
    return saved;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tamrel-page-shots PREFIX TAMREL-ARGUMENTS...\n");
        return 2;
    }
    std::wstring folder(MAX_PATH, L'\0');
    folder.resize(GetModuleFileNameW(nullptr, folder.data(), MAX_PATH));
    folder = folder.substr(0, folder.find_last_of(L'\\'));
    std::wstring command = L"\"" + folder + L"\\Tamrel.exe\"";
    for (int i = 2; i < argc; ++i) command += L" \"" + std::wstring(argv[i]) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "cannot start Tamrel.exe (error %lu)\n", GetLastError());
        return 1;
    }
    HWND main = nullptr;
    for (int i = 0; i < 600 && !main; ++i) {
        Sleep(100);
        main = TopWindowOfClass(pi.dwProcessId, L"TamrelMainWindow");
    }
    int status = 0;
    if (!main) {
        std::fprintf(stderr, "Tamrel.exe showed no window\n");
        status = 1;
    } else {
        auto platform = tamrel::platform::win32::CreateWin32Platform();
        Sleep(1500);
        for (int page = 0; page < 5 && status == 0; ++page) {
            SendMessageW(main, tamrel::win32ui::kShowPageMessage, static_cast<WPARAM>(page), 0);
            Sleep(700);
            if (!SaveWindow(*platform, main, std::wstring(argv[1]) + L"-" + std::to_wstring(page + 1) + L".bmp"))
                status = 1;
        }
        // "Edit HotKeys", opened by its button on the Hotkeys page.
        SendMessageW(main, tamrel::win32ui::kShowPageMessage, 3, 0);
        HWND button = Descendant(main, IDC_HK_EDIT_BUTTON);
        if (status == 0 && button) {
            SendMessageW(button, BM_CLICK, 0, 0);
            Sleep(700);
            HWND editor = TopWindowOfClass(pi.dwProcessId, L"TamrelHotkeyEditor");
            if (!editor || !SaveWindow(*platform, editor, std::wstring(argv[1]) + L"-6.bmp")) status = 1;
            SendMessageW(button, BM_CLICK, 0, 0);
        }
        if (status == 0 && !SaveToolWindows(*platform, main, pi.dwProcessId, argv[1])) status = 1;
        // Last: its picture tells the script that all are taken.
        if (status == 0 && !SaveCharPanel(*platform, main, pi.dwProcessId, folder, argv[1])) status = 1;
        SendMessageW(main, tamrel::win32ui::kShowPageMessage, 1, 0);
        PostMessageW(main, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(pi.hProcess, 15000) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return status;
}
