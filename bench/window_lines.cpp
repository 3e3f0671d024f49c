// Lines per second of a script run in Tamrel.exe's window at delay 0, with
// its slot shown (the running line, the gauge and the variable grid follow
// it) and with its tab left for another one. This program is the client the
// slot is bound to: the script waits two seconds, sends F5 before its first
// "set" line and F6 after its last, and the time between the two keys is the
// run's.
//   bench_window_lines.exe [lines]     (default 50000; prints two lines)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/win32/testing/window_search.h"
#include "shell/win32/resource.h"

namespace {

using tamrel::platform::win32::e2e::Descendant;
using tamrel::platform::win32::e2e::TopWindowOfClass;

LARGE_INTEGER g_f5{}, g_f6{};

LRESULT CALLBACK ClientProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN && wp == VK_F5) QueryPerformanceCounter(&g_f5);
    if (msg == WM_KEYDOWN && wp == VK_F6) QueryPerformanceCounter(&g_f6);
    return DefWindowProcW(w, msg, wp, lp);
}

void Pump(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount64() < end);
}

// One run; its lines per second, or a negative number when it failed.
double Run(const std::wstring& folder, const std::wstring& script, int lines, bool hidden) {
    const std::wstring exe = folder + L"\\Tamrel.exe";
    std::wstring command = L"\"" + exe + L"\" \"/s" + script + L"\" \"/i" + folder + L"\\bench_window.ini\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    HWND main = nullptr;
    for (int i = 0; i < 2000 && !(main = TopWindowOfClass(pi.dwProcessId, L"TamrelMainWindow")); ++i) Pump(10);
    double rate = -1;
    if (main) {
        g_f5.QuadPart = g_f6.QuadPart = 0;
        SendMessageW(Descendant(main, IDC_START), BM_CLICK, 0, 0);
        if (hidden) SendMessageW(Descendant(main, IDC_ADD), BM_CLICK, 0, 0);
        const ULONGLONG deadline = GetTickCount64() + 600000;
        while (g_f6.QuadPart == 0 && GetTickCount64() < deadline) Pump(20);
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        if (g_f5.QuadPart && g_f6.QuadPart > g_f5.QuadPart)
            rate = lines / (static_cast<double>(g_f6.QuadPart - g_f5.QuadPart) / static_cast<double>(frequency.QuadPart));
        PostMessageW(main, WM_COMMAND, ID_EXIT_WO_SAVE, 0);
    }
    if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 9);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return rate;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int lines = argc > 1 ? _wtoi(argv[1]) : 50000;
    if (lines <= 0) {
        std::fprintf(stderr, "usage: bench_window_lines.exe [lines]\n");
        return 2;
    }
    wchar_t self[MAX_PATH] = L"";
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH)) return 1;
    std::wstring folder = self;
    folder = folder.substr(0, folder.find_last_of(L'\\'));

    WNDCLASSW wc{};
    wc.lpfnWndProc = ClientProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Ultima Online";
    if (!RegisterClassW(&wc)) return 1;
    HWND client = CreateWindowExW(0, wc.lpszClassName, L"Ultima Online - bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700,
                                  500, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    if (!client) return 1;

    const std::wstring script = folder + L"\\bench_window.0.txt";
    {
        std::ofstream out(script.c_str(), std::ios::binary);
        // The pause lets the hidden run's new tab be made before the timed
        // lines start, so the figure is the lines' and not the tab's.
        out << "wait 2s\r\nsend F5\r\n";
        for (int i = 0; i < lines; ++i) out << "set #v" << i << " " << i << "\r\n";
        out << "send F6\r\nwait 1h\r\n";
        if (!out) return 1;
    }
    for (const bool hidden : {false, true}) {
        double best = -1;
        for (int attempt = 0; attempt < 2; ++attempt) best = std::max(best, Run(folder, script, lines, hidden));
        std::printf("window lines/s, slot %s: %.0f\n", hidden ? "hidden" : "shown", best);
        std::fflush(stdout);
    }
    DeleteFileW(script.c_str());
    DeleteFileW((folder + L"\\bench_window.ini").c_str());
    DestroyWindow(client);
    return 0;
}
