#pragma once
// The login screens of the simulated client (--login): the account screen,
// the server list and the character screen. Each moves on only when it is
// left-clicked at its button; the last one writes the server's answer,
// "Welcome" or "Sorry", where the launcher's probe reads it.
#include <cstdint>
#include <string>

namespace clientsim {

class LoginScreens {
public:
    // `answer` is the text written after the last screen; `textAddress`
    // is where the probe's pointers lead (0: the version has none).
    LoginScreens(std::string answer, uintptr_t textAddress) : answer_(std::move(answer)), text_(textAddress) {}

    // A left click at a client point; returns the log line that tells it.
    std::string click(int x, int y);
    bool done() const { return screen_ >= kScreens; }
    const char* screenName() const;

private:
    static constexpr int kScreens = 3;
    std::string answer_;
    uintptr_t text_;
    int screen_ = 0;
};

// Where the version's message pointer leads in this process: the text the
// probe reads; 0 when the version has no pointer or it leads nowhere yet.
uintptr_t ProbeTextAddress(uint32_t messagePointer);

}  // namespace clientsim
