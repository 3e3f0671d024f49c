// clientsim.exe: a simulated game client. A window of class "Ultima Online"
// with the profile's caption, the profile's values in this process's memory
// at the addresses of the profile's version, a client area painted from the
// profile, and a log of every window message it receives.
//
//   clientsim.exe [PROFILE] [--log FILE] [--append] [--pos X,Y] [--target N]
//                 [--login welcome|sorry]
//
// Without PROFILE the built-in default profile is used. --append adds to
// the log instead of starting it anew (a relaunched client keeps the lines
// of the one before). --login starts on the login screens, which move on
// only when clicked at their buttons and end with the server's answer
// "Welcome" or "Sorry" in the message text. Messages a test
// sends to the window:
//   WM_APP + 1 (32769)  wParam = new target cursor value
//   WM_APP + 2 (32770)  stop answering for wParam milliseconds (a hung client)
//   18209               the Injection probe (wParam 0: answered 17185;
//                       wParam 1: lParam is a global atom holding a command)
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "client/client_image.h"
#include "client/client_profile.h"
#include "client/client_versions.h"
#include "client/default_profile.h"
#include "client/login_probe.h"
#include "client_memory.h"
#include "login_screens.h"
#include "message_log.h"

namespace {

constexpr UINT kSetTarget = WM_APP + 1;
constexpr UINT kHang = WM_APP + 2;
constexpr UINT kInjection = 18209;
constexpr LRESULT kInjectionPresent = 17185;
constexpr int kClientWidth = 640, kClientHeight = 480;

struct App {
    tamrel::ClientProfile profile;
    clientsim::MessageLog* log = nullptr;
    uint32_t targetAddress = 0;
    std::optional<clientsim::LoginScreens> login;
};
App g_app;  // the one client this program is; used by its window procedure

std::wstring Wide(const std::string& text, UINT codePage) {
    const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string Utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                            nullptr);
    return out;
}

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(f, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) {
        bytes.append(buffer, got);
        if (bytes.size() > (1u << 20)) {  // no profile is this large
            ok = false;
            break;
        }
    }
    CloseHandle(f);
    if (!ok) return std::nullopt;
    return bytes;
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(window, &client);
    HBRUSH background = CreateSolidBrush(g_app.profile.background);
    if (background) {
        FillRect(dc, &client, background);
        DeleteObject(background);
    }
    for (const auto& p : g_app.profile.points) SetPixel(dc, p.x, p.y, p.colour);
    if (g_app.login) {
        const std::string screen = std::string("login screen: ") + g_app.login->screenName();
        TextOutA(dc, 8, 8, screen.c_str(), static_cast<int>(screen.size()));
    }
    EndPaint(window, &ps);
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_app.log) g_app.log->message(msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_LBUTTONDOWN:
            if (g_app.login) {
                const std::string said = g_app.login->click(static_cast<short>(LOWORD(lParam)),
                                                            static_cast<short>(HIWORD(lParam)));
                if (g_app.log) g_app.log->line(said);
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case kSetTarget: {
            const bool ok = clientsim::WriteValue(g_app.targetAddress, static_cast<uint32_t>(wParam));
            if (g_app.log) g_app.log->line(std::string("target ") + std::to_string(static_cast<uint32_t>(wParam)) +
                                           (ok ? "" : " (no target address)"));
            return ok ? 1 : 0;
        }
        case kHang:
            Sleep(static_cast<DWORD>(wParam));
            return 0;
        case kInjection: {
            if (wParam == 0) return kInjectionPresent;
            // The receiver owns the atom.
            const auto atom = static_cast<ATOM>(lParam);
            wchar_t text[256] = {};
            const UINT n = GlobalGetAtomNameW(atom, text, 256);
            GlobalDeleteAtom(atom);
            if (g_app.log) g_app.log->line("injection " + Utf8(std::wstring(text, n)));
            return 0;
        }
        default:
            return DefWindowProcW(window, msg, wParam, lParam);
    }
}

int Fail(clientsim::MessageLog& log, bool quiet, const std::string& text) {
    log.line("error " + text);
    std::fprintf(stderr, "clientsim: %s\n", text.c_str());
    if (!quiet) MessageBoxW(nullptr, Wide(text, CP_UTF8).c_str(), L"clientsim", MB_OK | MB_ICONERROR);
    return 2;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring profilePath, logPath;
    std::optional<uint32_t> target;
    std::optional<std::string> loginAnswer;
    bool append = false;
    int x = 100, y = 100;
    std::string usage;
    for (int i = 1; argv && i < argc; ++i) {
        const std::wstring a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == L"--log" && hasValue) {
            logPath = argv[++i];
        } else if (a == L"--pos" && hasValue) {
            if (swscanf(argv[++i], L"%d,%d", &x, &y) != 2) usage = "--pos needs X,Y";
        } else if (a == L"--append") {
            append = true;
        } else if (a == L"--login" && hasValue) {
            const std::wstring answer = argv[++i];
            if (answer == L"welcome") loginAnswer = "Welcome";
            else if (answer == L"sorry") loginAnswer = "Sorry";
            else usage = "--login needs welcome or sorry";
        } else if (a == L"--target" && hasValue) {
            target = static_cast<uint32_t>(wcstoul(argv[++i], nullptr, 0));
        } else if (a.size() > 1 && a[0] == L'-') {
            usage = "unknown option " + Utf8(a);
        } else {
            profilePath = a;
        }
    }
    if (argv) LocalFree(argv);

    clientsim::MessageLog log(logPath, append);
    const bool quiet = !logPath.empty();  // run by a test: no boxes
    if (!usage.empty())
        return Fail(log, quiet, usage + "\nusage: clientsim.exe [PROFILE] [--log FILE] [--append] [--pos X,Y] [--target N] "
                                        "[--login welcome|sorry]");

    std::string text(tamrel::DefaultClientProfileText());
    if (!profilePath.empty()) {
        auto bytes = ReadFileBytes(profilePath);
        if (!bytes) return Fail(log, quiet, "cannot read the profile " + Utf8(profilePath));
        text = std::move(*bytes);
    }
    std::string error;
    auto profile = tamrel::ParseClientProfile(text, error);
    if (!profile) return Fail(log, quiet, "profile " + Utf8(profilePath) + ": " + error);
    if (target) profile->character[tamrel::CharField::Target] = *target;
    g_app.profile = *profile;
    g_app.log = &log;
    g_app.targetAddress = tamrel::ClientAddresses().at(tamrel::AddressRow::TargetCursor, profile->version);

    const auto problems = clientsim::PlaceBlocks(tamrel::LayOutClientMemory(profile->character, profile->version));
    for (const auto& problem : problems) log.line("memory " + problem);
    if (loginAnswer) {
        // Not in the world yet: the message text is empty until the answer.
        const uintptr_t text =
            problems.empty()
                ? clientsim::ProbeTextAddress(tamrel::ClientAddresses().at(tamrel::AddressRow::MessagePointer,
                                                                           profile->version))
                : 0;
        if (text) std::memset(reinterpret_cast<void*>(text), 0, tamrel::kLoginProbeBytes);
        g_app.login.emplace(*loginAnswer, text);
        log.line(std::string("login screens, answer ") + *loginAnswer);
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = L"Ultima Online";
    if (!RegisterClassW(&wc)) return Fail(log, quiet, "cannot register the window class");
    RECT frame{0, 0, kClientWidth, kClientHeight};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowW(L"Ultima Online", Wide(profile->caption, 1251).c_str(), style, x, y,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                nullptr);
    if (!window) return Fail(log, quiet, "cannot create the window");
    ShowWindow(window, show);
    UpdateWindow(window);
    char ready[128];
    std::snprintf(ready, sizeof ready, "ready pid %lu version %s", GetCurrentProcessId(),
                  std::string(tamrel::ClientVersions[static_cast<size_t>(profile->version)]).c_str());
    log.line(ready);

    MSG m;
    BOOL got;
    while ((got = GetMessageW(&m, nullptr, 0, 0)) != 0 && got != -1) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return got == -1 ? 1 : static_cast<int>(m.wParam);
}
