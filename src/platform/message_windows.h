#pragma once
// Hidden windows that only receive messages, and a repeating timer, for a
// component that talks to another program through window messages. They
// belong to the thread that creates them and are served by its message loop;
// src/platform/win32 makes real ones, src/platform/sim simulated ones.
#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace tamrel::platform {

class MessageWindows {
public:
    // Called with every message the window receives; the system's default
    // handling follows whatever it does.
    using Procedure = std::function<void(uint32_t msg, uintptr_t wParam, intptr_t lParam)>;

    virtual ~MessageWindows() = default;
    // A new hidden window; 0 when it could not be made.
    virtual WindowHandle create(Procedure procedure) = 0;
    // Destroys a window made by create, with its timer.
    virtual void destroy(WindowHandle w) = 0;
    // Calls `tick` every `milliseconds` until the window's timer is stopped;
    // one timer per window. False when it could not be started.
    virtual bool startTimer(WindowHandle w, uint32_t milliseconds, std::function<void()> tick) = 0;
    virtual void stopTimer(WindowHandle w) = 0;
};

}  // namespace tamrel::platform
