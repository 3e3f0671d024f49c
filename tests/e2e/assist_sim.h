#pragma once
// assistsim.exe started beside a test: the stand-in UOAssist window, its log,
// and its control messages. Closed when the object ends.
#include <windows.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace tamrel_e2e {

class AssistSim {
public:
    // `folder1251`: where assistsim.exe lies; `options`: its arguments after --log.
    AssistSim(const std::string& folder1251, const std::string& log1251, const std::string& options = "")
        : log_(log1251) {
        std::wstring command = L"\"" + Wide(folder1251 + "\\assistsim.exe") + L"\" --log \"" + Wide(log1251) +
                               L"\" " + Wide(options);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &info_))
            return;
        if (Wait([&] { return log().find("ready") != std::string::npos; }, 20000))
            window_ = FindWindowW(L"UOASSIST-TP-MSG-WND", L"UOASSIST-TP-MSG-WND");
    }
    ~AssistSim() { close(); }
    AssistSim(const AssistSim&) = delete;
    AssistSim& operator=(const AssistSim&) = delete;

    bool ready() const { return window_ != nullptr; }
    HWND window() const { return window_; }
    std::string log() const {
        std::ifstream in(log_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // One control line (see tools/assistsim/main.cpp); true when it was done.
    bool control(const std::string& line) {
        COPYDATASTRUCT data{1, static_cast<DWORD>(line.size()), const_cast<char*>(line.data())};
        return SendMessageW(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) == 1;
    }
    // Ends the program as a user closing it would.
    bool close() {
        if (!info_.hProcess) return true;
        if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
        const bool ended = WaitForSingleObject(info_.hProcess, 10000) == WAIT_OBJECT_0;
        if (!ended) TerminateProcess(info_.hProcess, 9);
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
        info_ = {};
        window_ = nullptr;
        return ended;
    }

    // Waits, dispatching this thread's messages, until `done` holds.
    static bool Wait(const std::function<bool()>& done, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(5);
        }
        return done();
    }

    static std::wstring Wide(const std::string& text) {
        std::wstring out(text.size(), L'\0');
        const int n = MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                          static_cast<int>(out.size()));
        out.resize(static_cast<size_t>(n > 0 ? n : 0));
        return out;
    }

private:
    std::string log_;
    PROCESS_INFORMATION info_{};
    HWND window_ = nullptr;
};

// The millisecond tick at the end of the first log line that holds `text`
// (lines end " t=MS"); -1 when there is none.
inline long long TickOfLine(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) return -1;
    const size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const size_t t = line.rfind(" t=");
    return t == std::string::npos ? -1 : std::stoll(line.substr(t + 3));
}

}  // namespace tamrel_e2e
