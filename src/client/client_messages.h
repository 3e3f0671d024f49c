#pragma once
// Window messages to a client, and how long a script waits for the client
// to take a sent one.
#include <cstdint>

#include "client/script_run.h"

namespace tamrel::client {

// Message numbers as the system defines them.
constexpr uint32_t kSetCursorMessage = 0x0020;
constexpr uint32_t kKeyDownMessage = 0x0100;
constexpr uint32_t kKeyUpMessage = 0x0101;
constexpr uint32_t kCharMessage = 0x0102;
constexpr uint32_t kMouseMoveMessage = 0x0200;
constexpr uint32_t kLeftDownMessage = 0x0201;
constexpr uint32_t kLeftUpMessage = 0x0202;
constexpr uint32_t kRightDownMessage = 0x0204;
constexpr uint32_t kRightUpMessage = 0x0205;

// A client that has not taken a sent message after this long is taken to
// hang; the script goes on.
constexpr uint32_t kClientAnswerMs = 3000;

// Sends and posts the messages of one command to one window. A sent
// message is waited for until the client takes it, for kClientAnswerMs at
// most and not at all once the script is stopped; after one wait has run
// out, the command's further messages are delivered without waiting, so a
// hung client costs a command one time-out.
class ClientMessenger {
public:
    ClientMessenger(ScriptRun& run, platform::WindowHandle window) : run_(run), window_(window) {}

    void send(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    void post(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    platform::WindowHandle window() const { return window_; }
    // Whether a wait ran out in this command.
    bool clientHung() const { return hung_; }

private:
    ScriptRun& run_;
    platform::WindowHandle window_;
    bool hung_ = false;
};

}  // namespace tamrel::client
