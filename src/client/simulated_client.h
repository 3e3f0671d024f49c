#pragma once
// A game client on the simulated desktop: a window of class "Ultima Online"
// with the profile's caption, a process whose memory holds the profile at
// the addresses of its version, a client area painted from the profile, and
// an answer to the Injection probe. Scripts read it through the memory
// reader exactly as they read a real client.
#include <memory>
#include <string>
#include <vector>

#include "client/client_profile.h"
#include "platform/sim/sim_desktop.h"

namespace tamrel {

// The Injection assistant's window messages: a probe (first parameter 0)
// answered with kInjectionPresent, and a command (first parameter 1) whose
// text is the global atom in the second parameter.
constexpr uint32_t kInjectionMessage = 18209;
constexpr intptr_t kInjectionPresent = 17185;

class SimulatedClient {
public:
    // Adds the window (client area `rect`, screen coordinates) and places
    // the memory of process `pid`.
    SimulatedClient(platform::sim::SimDesktop& desktop, const ClientProfile& profile, uint32_t pid,
                    platform::Rect rect);

    platform::WindowHandle window() const { return window_; }
    uint32_t pid() const { return pid_; }
    // The texts of the Injection commands the client received, in order.
    std::vector<std::string> injectionCommands() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    platform::WindowHandle window_ = 0;
    uint32_t pid_ = 0;
};

}  // namespace tamrel
