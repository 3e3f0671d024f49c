#pragma once
// The clicker of the "General" page: channel 0 clicks at a point, channels
// 1 to 5 press a key, each at its own interval for its own number of times.
// Channels 0 to 3 act on the main client window, 4 and 5 on the second
// window. The window owns the channels' timers and asks this class what to
// do at Start and at each tick.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "i18n/messages.h"
#include "platform/platform.h"

namespace tamrel {

inline constexpr int kClickerChannels = 6;

// Click types of channel 0, by their place in the list.
enum class ClickType : int { DoubleLeft = 0, DoubleRight = 1, Left = 2, Right = 3 };

// A random number from 1 to `upTo` (1 when upTo is 0).
using RandomDraw = std::function<int32_t(int32_t upTo)>;

// The interval text: a whole decimal number other than -1 is the interval;
// otherwise the leading digits A, then the rest after the non-digits that
// follow them as B (none: 0), give A + a random number from 1 to B. -1 when
// the text is invalid (also for a negative interval).
int32_t ParseInterval(std::string_view text, const RandomDraw& random);

// The count text: an integer, or -1 (without end) for anything else.
int32_t ParseCount(std::string_view text);

// The key action: key down, the key's character when it has one, key up,
// and a backspace after the character when `backspace` is set. Sent.
void SendClickerKey(platform::Windows& windows, platform::Input& input, platform::WindowHandle target, uint8_t vk,
                    bool backspace);

// The mouse action at a client point (packed x low, y high).
void SendClickerMouse(platform::Windows& windows, platform::WindowHandle target, ClickType type, uint32_t point);

// What a channel is set to on the page.
struct ClickerSettings {
    int action = -1;  // click type (channel 0) or the key's place in the key-name table; -1 none
    std::string interval;
    std::string count;
    bool backspace = false;
};

class Clicker {
public:
    Clicker(platform::Platform& platform, RandomDraw random) : platform_(platform), random_(std::move(random)) {}

    enum class Refusal { None, NoWindow, NoClickType, NoKey, BadInterval };
    struct StartOutcome {
        Refusal refusal = Refusal::None;
        int32_t interval = 0;  // the first wait when started
    };
    // The start button went down. `lastClient` is the main client window,
    // searched (and kept) when 0; channels 4 and 5 use the second window.
    StartOutcome start(int channel, const ClickerSettings& s, platform::WindowHandle& lastClient);

    enum class TickResult { Acted, Finished, BadInterval };
    struct TickOutcome {
        TickResult result = TickResult::Acted;
        int32_t nextInterval = 0;  // the interval drawn for the next action
        // Milliseconds from now until the next action is due: the actions
        // keep a schedule, each one interval after the previous was due, so
        // a late timer does not push every later action back.
        int32_t wait = 0;
    };
    // A tick of the channel's timer; Finished means the button is to be
    // released and nothing was sent. A bad interval keeps the channel
    // going at the interval it had.
    TickOutcome tick(int channel, const ClickerSettings& s, platform::WindowHandle lastClient);

    int32_t remaining(int channel) const { return remaining_.at(static_cast<size_t>(channel)); }
    platform::WindowHandle secondWindow() const { return secondWindow_; }
    void setSecondWindow(platform::WindowHandle w) { secondWindow_ = w; }
    uint32_t point() const { return point_; }
    void setPoint(uint32_t packed) { point_ = packed; }

    static bool UsesSecondWindow(int channel) { return channel >= 4; }

private:
    // The next action's due time, one interval after the last; the wait until it.
    int32_t schedule(size_t channel, int32_t interval);
    platform::WindowHandle target(int channel, platform::WindowHandle lastClient) const {
        return UsesSecondWindow(channel) ? secondWindow_ : lastClient;
    }

    platform::Platform& platform_;
    RandomDraw random_;
    std::array<int32_t, kClickerChannels> remaining_{};
    std::array<uint32_t, kClickerChannels> due_{};       // tick count of the next action
    std::array<int32_t, kClickerChannels> interval_{};  // the last interval drawn
    platform::WindowHandle secondWindow_ = 0;
    uint32_t point_ = 0;
};

// The message a refused start shows (UTF-8); the missing-window message
// names the gesture that points the channel's window.
std::string ClickerRefusalText(const Messages& messages, int channel, Clicker::Refusal refusal);

}  // namespace tamrel
