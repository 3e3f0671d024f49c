#pragma once
// Message windows on the simulated desktop: hidden windows of the desktop
// whose answer to a sent message is their procedure's call (answering 0, as
// the default handling does), and timers that a test runs by hand.
#include <map>
#include <vector>

#include "platform/message_windows.h"
#include "platform/sim/sim_desktop.h"

namespace tamrel::platform::sim {

class SimMessageWindows final : public MessageWindows {
public:
    static constexpr std::string_view kClassName = "TamrelMessageWindow";

    explicit SimMessageWindows(SimDesktop& desktop) : desktop_(desktop) {}
    ~SimMessageWindows() override;

    WindowHandle create(Procedure procedure) override;
    void destroy(WindowHandle w) override;
    bool startTimer(WindowHandle w, uint32_t milliseconds, std::function<void()> tick) override;
    void stopTimer(WindowHandle w) override;

    // Runs every timer once, as when its interval has passed.
    void tick();
    // The interval of the window's timer; 0 when it has none.
    uint32_t timerInterval(WindowHandle w) const;
    std::vector<WindowHandle> windows() const;

private:
    struct Timer {
        uint32_t interval = 0;
        std::function<void()> tick;
    };
    SimDesktop& desktop_;
    std::vector<WindowHandle> windows_;
    std::map<WindowHandle, Timer> timers_;
};

}  // namespace tamrel::platform::sim
