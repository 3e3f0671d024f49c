#include "login_screens.h"

#include <cstring>

#include "client/login_probe.h"
#include "shell/launcher.h"

namespace clientsim {
namespace {

using tamrel::platform::Point;
namespace points = tamrel::login_points;

// The buttons of each screen: the arrow that goes on (as the launcher's
// and the login's every-pass clicks reach it) and the first entry of the
// server list (the clicks they make every 16th or 11th pass).
bool IsArrow(Point p) { return p == points::kStartEveryPass || p == points::kLoginEveryPassLast; }
bool IsServerEntry(Point p) { return p == points::kStartEvery16th || p == points::kLoginEvery11thFirst; }

constexpr const char* kNames[] = {"account", "servers", "characters", "world"};

}  // namespace

const char* LoginScreens::screenName() const { return kNames[screen_ < kScreens ? screen_ : kScreens]; }

std::string LoginScreens::click(int x, int y) {
    const Point at{x, y};
    std::string line = "login click " + std::to_string(x) + "," + std::to_string(y) + " on " + screenName();
    const bool opens = screen_ == 1 ? IsServerEntry(at) : IsArrow(at);
    if (done() || !opens) return line + ": ignored";
    ++screen_;
    line += std::string(": next ") + screenName();
    if (done()) {
        if (text_) {
            char bytes[tamrel::kLoginProbeBytes] = {};
            std::memcpy(bytes, answer_.data(), std::min(answer_.size(), sizeof bytes - 1));
            std::memcpy(reinterpret_cast<void*>(text_), bytes, sizeof bytes);
            line += ", says " + answer_;
        } else {
            line += ", but the version has no message text";
        }
    }
    return line;
}

uintptr_t ProbeTextAddress(uint32_t messagePointer) {
    if (messagePointer == 0) return 0;
    const uint32_t holder = *reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(messagePointer));
    if (holder == 0) return 0;
    return *reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(holder));
}

}  // namespace clientsim
