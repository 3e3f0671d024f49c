#pragma once
// The log of what the simulated client receives: one line per window
// message, flushed at once so that a test can read it while it runs.
#include <cstdint>
#include <cstdio>
#include <string>

namespace clientsim {

class MessageLog {
public:
    // No file: nothing is logged. `append` keeps what the file holds.
    explicit MessageLog(const std::wstring& path, bool append = false);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // "msg NAME WPARAM LPARAM t=MS": NAME is the WM_ name or the decimal
    // number, the parameters as 32-bit values in lower-case hexadecimal with
    // 0x, MS the millisecond tick of arrival.
    void message(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    // Any other line (UTF-8).
    void line(const std::string& text);

private:
    std::FILE* file_ = nullptr;
};

// The WM_ name of a message, or its decimal number.
std::string MessageName(uint32_t msg);

}  // namespace clientsim
