#pragma once
// The client launcher of the "Misc." page: "Start UO" starts a client and
// clicks it through the login screens until it says "Welcome"; "Login"
// does the same for a client the user points at with Ctrl+A. Each press
// runs on a thread of its own that ends as soon as its button is released
// or the program closes; the window shares its switches with the threads.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "client/client_versions.h"
#include "platform/platform.h"

namespace tamrel {

// Fixed points of the client's login screens, in client coordinates.
namespace login_points {
inline constexpr platform::Point kStartEvery16th{321, 313};
inline constexpr platform::Point kStartEveryPass{618, 456};
inline constexpr platform::Point kLoginEvery11thFirst{318, 268};
inline constexpr platform::Point kLoginEvery11thSecond{320, 320};
inline constexpr platform::Point kLoginEveryPassFirst{385, 399};
inline constexpr platform::Point kLoginEveryPassLast{615, 457};
}  // namespace login_points

inline constexpr uint32_t kStartPassMs = 350;
inline constexpr uint32_t kReadyWaitMs = 10000;
inline constexpr uint32_t kNotReadyExtraMs = 1000;
inline constexpr uint32_t kNoWindowExitCode = 2;
inline constexpr uint32_t kRelaunchExitCode = 1;

// What the window's controls say, read by the threads as they run.
struct LauncherSwitches {
    std::atomic<bool> startDown{false};
    std::atomic<bool> loginDown{false};
    std::atomic<bool> minimized{false};  // "Min"
    std::atomic<bool> startOnly{false};  // "SO"
    std::atomic<int> priority{2};        // slider position 1 to 3
    std::atomic<int> version{1};         // index into ClientVersions
    std::atomic<bool> closing{false};
};

// Slider position 1, 2, 3 as a priority class.
platform::ProcessPriority PriorityOfSlider(int position);

// The client to log in, chosen by Ctrl+A while "Login" is down; the
// pointing gesture writes it, the login thread reads it.
class LoginTarget {
public:
    void set(platform::WindowHandle window, platform::ProcessHandle process);
    void clear();
    bool isSet() const;
    platform::WindowHandle window() const;
    // The probe's text read under the lock, so a new target cannot close
    // the handle while it is read.
    bool readProbe(platform::Processes& processes, const ClientAddresses& addresses, int version,
                   std::string& text) const;

private:
    mutable std::mutex mutex_;
    platform::WindowHandle window_ = 0;
    platform::ProcessHandle process_;
};

enum class LauncherButton { Start, Login };

// What the threads ask of the window. Called on the threads: each call
// must hand its work to the window's own thread and return at once.
class LauncherHost {
public:
    virtual ~LauncherHost() = default;
    // The thread released its button itself (done, or it cannot go on).
    virtual void released(LauncherButton button) = 0;
    // The new client's window becomes the main window's client.
    virtual void clientFound(platform::WindowHandle window) = 0;
    // "Can't find work window", after bringing the program to the front;
    // the window calls Launcher::noticeClosed when the box is closed.
    virtual void reportNoWindow() = 0;
    // The command line could not be started at all.
    virtual void reportStartFailed(const std::string& commandLine) = 0;
};

class Launcher {
public:
    Launcher(platform::Platform& platform, const ClientAddresses& addresses, LauncherHost& host);
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    LauncherSwitches& switches() { return switches_; }
    LoginTarget& loginTarget() { return target_; }

    // The buttons of the group: pressing one releases the other.
    void pressStart(std::string commandLine);
    void releaseStart();
    void pressLogin();
    void releaseLogin();
    // The "Can't find work window" box was closed.
    void noticeClosed();
    // The program closes: both threads end, and this waits for them.
    void shutdown();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<platform::Sleeper> sleeper;
    };
    void release(std::atomic<bool>& down, Worker& worker);
    void join(Worker& worker);
    void runStart(const std::string& commandLine, platform::Sleeper& sleeper);
    void runLogin(platform::Sleeper& sleeper);
    // Sleeps; false when the thread is to end.
    bool pause(platform::Sleeper& sleeper, const std::atomic<bool>& down, uint32_t ms);
    bool waitUntilReady(platform::RawProcess process, const std::atomic<bool>& down);
    platform::WindowHandle processWindow(uint32_t pid);
    void click(platform::WindowHandle window, platform::Point at);
    void endBy(std::atomic<bool>& down, LauncherButton button);

    platform::Platform& platform_;
    const ClientAddresses& addresses_;
    LauncherHost& host_;
    LauncherSwitches switches_;
    LoginTarget target_;
    std::atomic<bool> noticeClosed_{false};
    std::mutex workersMutex_;  // guards the sleepers the UI wakes
    Worker start_, login_;
};

}  // namespace tamrel
