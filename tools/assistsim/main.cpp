// assistsim.exe: plays UOAssist for tests. A hidden window of class and
// caption "UOASSIST-TP-MSG-WND" that keeps registrations and commands as
// UOAssist does, answers its three questions, logs every message it receives
// and sends notifications and typed commands when a test tells it to.
//
//   assistsim.exe [--log FILE] [--char-id N] [--shard NAME] [--client CLASS] [--refuse]
//
// What it answers (offsets from WM_USER, 1024):
//   200  toggles the registration of the window in wParam: 1 now registered,
//        2 now not registered; 0 (refused) with --refuse
//   209  reads and deletes the atom in lParam (a command name); wParam 0
//        removes the command, otherwise wParam is the window to send it to
//        and the answer is its message number (1424 and up, the same number
//        for the same name)
//   211  a new atom holding the shard name (--shard, default "Test Shard"),
//        0 while no character is logged in
//   213  the client window: the first window of class CLASS (--client,
//        default "Ultima Online"), or the one set by "client"
//   216  the character id (--char-id, default 0: not logged in)
//
// Control messages: WM_COPYDATA with dwData 1 and one line of text (bytes,
// no terminator needed), answered 1 when done and 0 when not understood:
//   notify OFFSET WPARAM LPARAM  sends WM_USER + OFFSET to every registered
//                                window (numbers decimal or 0x hexadecimal)
//   type NAME [TEXT]             sends a registered command's message to its
//                                window, TEXT in a new atom (none: 0)
//   charid N | shard TEXT | client HWND | refuse 0|1   change the answers
//
// Log lines (flushed at once): "msg NUMBER WPARAM LPARAM t=MS" for every
// message as clientsim writes them, then what was done: "register HWND -> R",
// "command NAME -> N" / "command NAME removed", "notify OFFSET W L to N",
// "typed NAME [TEXT]", "control ... ", and "ready pid P window HWND" at start,
// each ending " t=MS" too.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "../clientsim/message_log.h"

namespace {

constexpr const wchar_t* kWindowName = L"UOASSIST-TP-MSG-WND";
constexpr UINT kRegister = WM_USER + 200, kRegisterCommand = WM_USER + 209, kShardName = WM_USER + 211,
               kClientWindow = WM_USER + 213, kCharacterId = WM_USER + 216;
constexpr UINT kFirstCommand = WM_USER + 400;
constexpr ULONG_PTR kControl = 1;

struct Command {
    UINT message = 0;
    HWND window = nullptr;
};

struct Assist {
    clientsim::MessageLog* log = nullptr;
    std::set<HWND> registered;
    std::map<std::string, Command> commands;
    UINT nextCommand = kFirstCommand + 24;
    bool refuse = false;
    long characterId = 0;
    std::string shard = "Test Shard";
    std::wstring clientClass = L"Ultima Online";
    HWND client = nullptr;
};
Assist g_assist;  // the one UOAssist this program plays; used by its window procedure

std::string Hex(uintptr_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// A line of what was done, stamped as the message lines are.
void Log(const std::string& line) {
    if (g_assist.log) g_assist.log->line(line + " t=" + std::to_string(GetTickCount64()));
}

std::string AtomText(ATOM atom) {
    char text[256] = "";
    const UINT n = GlobalGetAtomNameA(atom, text, sizeof text);
    return std::string(text, n);
}

bool Number(const std::string& word, long long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtoll(word.c_str(), &end, 0);
    return end && *end == '\0';
}

LRESULT RegisterWindow(HWND window) {
    LRESULT answer = 0;
    if (g_assist.refuse) {
        answer = 0;
    } else if (g_assist.registered.erase(window)) {
        answer = 2;
    } else {
        g_assist.registered.insert(window);
        answer = 1;
    }
    Log("register " + Hex(reinterpret_cast<uintptr_t>(window)) + " -> " + std::to_string(answer));
    return answer;
}

LRESULT RegisterCommand(HWND window, ATOM atom) {
    const std::string name = AtomText(atom);
    if (atom) GlobalDeleteAtom(atom);  // the receiver owns it
    if (!window) {
        g_assist.commands.erase(name);
        Log("command " + name + " removed");
        return 0;
    }
    Command& command = g_assist.commands[name];
    if (!command.message) command.message = g_assist.nextCommand++;
    command.window = window;
    Log("command " + name + " -> " + std::to_string(command.message));
    return command.message;
}

// One control line; true when it was understood and done.
bool Control(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "notify") {
        std::string a, b, c;
        long long offset = 0, w = 0, l = 0;
        words >> a >> b >> c;
        if (!Number(a, offset) || !Number(b, w) || !Number(c, l) || offset < 0 || offset > 0xFFFF) return false;
        const std::set<HWND> targets = g_assist.registered;  // a receiver may unregister meanwhile
        DWORD_PTR ignored = 0;
        for (HWND target : targets)
            SendMessageTimeoutW(target, WM_USER + static_cast<UINT>(offset), static_cast<WPARAM>(w),
                                static_cast<LPARAM>(l), SMTO_ABORTIFHUNG, 5000, &ignored);
        Log("notify " + a + " " + b + " " + c + " to " + std::to_string(targets.size()));
        return true;
    }
    if (verb == "type") {
        std::string name, text;
        words >> name;
        std::getline(words >> std::ws, text);
        const auto it = g_assist.commands.find(name);
        if (it == g_assist.commands.end()) return false;
        const ATOM atom = text.empty() ? 0 : GlobalAddAtomA(text.c_str());
        if (!text.empty() && !atom) return false;
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(it->second.window, it->second.message, atom, 0, SMTO_ABORTIFHUNG, 5000, &ignored)) {
            if (atom) GlobalDeleteAtom(atom);  // never reached its receiver
            return false;
        }
        Log("typed " + name + " [" + text + "]");
        return true;
    }
    std::string value;
    std::getline(words >> std::ws, value);
    long long n = 0;
    if (verb == "charid" && Number(value, n)) {
        g_assist.characterId = static_cast<long>(n);
    } else if (verb == "shard") {
        g_assist.shard = value;
    } else if (verb == "client" && Number(value, n)) {
        g_assist.client = reinterpret_cast<HWND>(static_cast<uintptr_t>(n));
    } else if (verb == "refuse" && Number(value, n)) {
        g_assist.refuse = n != 0;
    } else {
        return false;
    }
    Log("control " + line);
    return true;
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_assist.log) g_assist.log->message(msg, wParam, lParam);
    switch (msg) {
        case kRegister: return RegisterWindow(reinterpret_cast<HWND>(wParam));
        case kRegisterCommand: return RegisterCommand(reinterpret_cast<HWND>(wParam), static_cast<ATOM>(lParam));
        case kShardName: return g_assist.characterId ? GlobalAddAtomA(g_assist.shard.c_str()) : 0;
        case kClientWindow: {
            HWND client = g_assist.client ? g_assist.client : FindWindowW(g_assist.clientClass.c_str(), nullptr);
            return reinterpret_cast<LRESULT>(client);
        }
        case kCharacterId: return g_assist.characterId;
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (!data || data->dwData != kControl || !data->lpData || data->cbData > 4096) return 0;
            const std::string line(static_cast<const char*>(data->lpData), data->cbData);
            const bool done = Control(line.substr(0, line.find('\0')));
            if (!done) Log("control not understood: " + line);
            return done ? 1 : 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, msg, wParam, lParam);
    }
}

int Fail(clientsim::MessageLog& log, const std::string& text) {
    log.line("error " + text);
    std::fprintf(stderr, "assistsim: %s\n", text.c_str());
    return 2;
}

std::string Narrow(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring logPath;
    std::string usage;
    for (int i = 1; argv && i < argc; ++i) {
        const std::wstring a = argv[i];
        const bool hasValue = i + 1 < argc;
        long long n = 0;
        if (a == L"--log" && hasValue) {
            logPath = argv[++i];
        } else if (a == L"--char-id" && hasValue) {
            if (!Number(Narrow(argv[++i]), n)) usage = "--char-id needs a number";
            g_assist.characterId = static_cast<long>(n);
        } else if (a == L"--shard" && hasValue) {
            g_assist.shard = Narrow(argv[++i]);
        } else if (a == L"--client" && hasValue) {
            g_assist.clientClass = argv[++i];
        } else if (a == L"--refuse") {
            g_assist.refuse = true;
        } else {
            usage = "unknown argument " + Narrow(a);
        }
    }
    if (argv) LocalFree(argv);

    clientsim::MessageLog log(logPath);
    if (!usage.empty())
        return Fail(log, usage +
                             "\nusage: assistsim.exe [--log FILE] [--char-id N] [--shard NAME] [--client CLASS] "
                             "[--refuse]");
    g_assist.log = &log;

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowName;
    if (!RegisterClassW(&wc)) return Fail(log, "cannot register the window class");
    // A hidden top-level window, as UOAssist's: found by FindWindow.
    HWND window = CreateWindowW(kWindowName, kWindowName, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!window) return Fail(log, "cannot create the window");
    Log("ready pid " + std::to_string(GetCurrentProcessId()) + " window " + Hex(reinterpret_cast<uintptr_t>(window)));

    MSG m;
    BOOL got;
    while ((got = GetMessageW(&m, nullptr, 0, 0)) != 0 && got != -1) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return got == -1 ? 1 : static_cast<int>(m.wParam);
}
