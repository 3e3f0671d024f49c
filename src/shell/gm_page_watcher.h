#pragma once
// The GM page watcher: a thread of its own reads the watched client's last
// system message once a second. A message beginning "GM Page from" starts
// the page (the window flashes, and beeps once when asked); the next change
// of the message ends it. A failed read ends the watch or only warns, as
// the read-error options say.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace tamrel {

inline constexpr std::string_view kGMPagePrefix = "GM Page from";
inline constexpr uint32_t kGMPagePeriodMs = 1000;

enum class GMPageEvent { None, PageStarted, PageEnded };

// What one reading of the last message means for a watch that has seen
// `state` so far.
class GMPageState {
public:
    GMPageEvent next(const std::string& message);
    bool paging() const { return paging_; }

private:
    bool paging_ = false;
    std::string pageText_;
};

// What the watch does when the message cannot be read.
enum class GMReadErrorAction { Ignore, StopWithError, Inform };
// From the options: stopping or pausing scripts on a failed read ends the
// watch showing "error"; otherwise "show message" warns (and, so that one
// lost client does not open a box every second, ends it too).
GMReadErrorAction GMReadErrorActionOf(bool stopOrPause, bool inform);

class GMPageWatcher {
public:
    struct Hooks {
        // The last message, as 1251 text; no value when the read failed.
        std::function<std::optional<std::string>()> readMessage;
        // Asked at each read error.
        std::function<GMReadErrorAction()> errorAction;
        // From the watcher's thread: the page started or ended, or the
        // watch ended on a read error (the action says how to tell).
        std::function<void(GMPageEvent)> page;
        std::function<void(GMReadErrorAction)> failed;
    };
    explicit GMPageWatcher(std::unique_ptr<platform::Sleeper> sleeper) : sleeper_(std::move(sleeper)) {}
    ~GMPageWatcher() { stop(); }
    GMPageWatcher(const GMPageWatcher&) = delete;
    GMPageWatcher& operator=(const GMPageWatcher&) = delete;

    void start(Hooks hooks);
    // Ends the thread and waits for it; callable from any thread but the
    // watcher's own hooks.
    void stop();
    bool running() const;

private:
    void loop(Hooks hooks);

    std::unique_ptr<platform::Sleeper> sleeper_;
    mutable std::mutex mutex_;
    bool stopping_ = false;
    bool ended_ = true;
    std::thread thread_;
};

}  // namespace tamrel
