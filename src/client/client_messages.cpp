/*
 * Delivers a command's window messages: send waits through sendMessageWithin and records a
 * time-out, while post queues the message and returns at once.
 */
#include "client/client_messages.h"

namespace tamrel::client {

void ClientMessenger::send(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    auto& windows = run_.platform().windows();
    const auto outcome = windows.sendMessageWithin(window_, msg, wParam, lParam, kClientAnswerMs,
                                                   [this] { return hung_ || run_.stopRequested(); });
    if (outcome.result == platform::SendResult::TimedOut) hung_ = true;
}

void ClientMessenger::post(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    run_.platform().windows().postMessage(window_, msg, wParam, lParam);
}

}  // namespace tamrel::client
