/*
 * Keeps hidden windows on a SimDesktop, plus at most one timer per window that runs only when a
 * test calls tick(). create() adds a window whose answer calls the procedure and then returns 0.
 * destroy() also drops that window's timer, and the destructor removes every window still held
 * from the desktop.
 */
#include "platform/sim/sim_message_windows.h"

#include <algorithm>

namespace tamrel::platform::sim {

SimMessageWindows::~SimMessageWindows() {
    for (const WindowHandle w : windows_) desktop_.removeWindow(w);
}

WindowHandle SimMessageWindows::create(Procedure procedure) {
    SimWindow window;
    window.className = std::string(kClassName);
    window.visible = false;
    // The procedure is moved into the answer. A window made with a null procedure still answers 0
    // to every message.
    window.answer = [procedure = std::move(procedure)](uint32_t msg, uintptr_t wParam, intptr_t lParam) -> intptr_t {
        if (procedure) procedure(msg, wParam, lParam);
        return 0;
    };
    const WindowHandle w = desktop_.addWindow(std::move(window));
    windows_.push_back(w);
    return w;
}

void SimMessageWindows::destroy(WindowHandle w) {
    const auto it = std::find(windows_.begin(), windows_.end(), w);
    // A handle that is unknown or already destroyed is ignored, so a second destroy of the same
    // window does nothing.
    if (it == windows_.end()) return;
    windows_.erase(it);
    timers_.erase(w);
    desktop_.removeWindow(w);
}

bool SimMessageWindows::startTimer(WindowHandle w, uint32_t milliseconds, std::function<void()> tick) {
    if (std::find(windows_.begin(), windows_.end(), w) == windows_.end()) return false;
    // Starting again on the same window replaces both its interval and its callback.
    timers_[w] = {milliseconds, std::move(tick)};
    return true;
}

void SimMessageWindows::stopTimer(WindowHandle w) { timers_.erase(w); }

void SimMessageWindows::tick() {
    std::vector<std::function<void()>> due;  // a tick may stop or start timers
    // Copying the callbacks first keeps the loop off the map while a callback erases from it or
    // inserts into it. A timer stopped by an earlier callback in the same tick still runs this
    // once.
    for (const auto& [w, timer] : timers_) due.push_back(timer.tick);
    for (const auto& run : due)
        if (run) run();
}

uint32_t SimMessageWindows::timerInterval(WindowHandle w) const {
    const auto it = timers_.find(w);
    return it == timers_.end() ? 0 : it->second.interval;
}

std::vector<WindowHandle> SimMessageWindows::windows() const { return windows_; }

}  // namespace tamrel::platform::sim
