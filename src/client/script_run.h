#pragma once
// What delivering input to a client needs of the script that delivers it:
// the system, the window of the current pass, the stop request and the
// delay primitive. The script thread provides it.
#include <string_view>

#include "platform/platform.h"

namespace tamrel::client {

class ScriptRun {
public:
    virtual ~ScriptRun() = default;
    virtual platform::Platform& platform() = 0;
    // The window the current pass works on (0 when the slot is unbound).
    virtual platform::WindowHandle workWindow() = 0;
    virtual bool stopRequested() = 0;
    // Waits a delay text (milliseconds, or an integer followed by h, m or
    // s); ends early when the script is stopped.
    virtual void waitDelay(std::string_view text) = 0;
};

}  // namespace tamrel::client
