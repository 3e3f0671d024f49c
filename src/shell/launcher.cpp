#include "shell/launcher.h"

#include "client/client_messages.h"
#include "client/keyboard.h"
#include "client/login_probe.h"

namespace tamrel {
namespace {

constexpr uint32_t kFullAccess = 0x1F0FFF;
constexpr uint8_t kEscapeKey = 0x1B;
constexpr uint32_t kReadySliceMs = 100;  // the ready wait looks at the button this often
constexpr uint32_t kLoginStepMs = 100;
constexpr uint32_t kLoginEscapeMs = 200;
constexpr int kStartListEvery = 16;
constexpr int kLoginListEvery = 11;

intptr_t PointParam(platform::Point p) {
    return static_cast<intptr_t>((static_cast<uint32_t>(p.y) & 0xFFFF) << 16 | (static_cast<uint32_t>(p.x) & 0xFFFF));
}

}  // namespace

platform::ProcessPriority PriorityOfSlider(int position) {
    if (position <= 1) return platform::ProcessPriority::BelowNormal;
    if (position >= 3) return platform::ProcessPriority::AboveNormal;
    return platform::ProcessPriority::Normal;
}

// ---- the login target --------------------------------------------------------

void LoginTarget::set(platform::WindowHandle window, platform::ProcessHandle process) {
    std::lock_guard lock(mutex_);
    window_ = window;
    process_ = std::move(process);
}

void LoginTarget::clear() { set(0, {}); }

bool LoginTarget::isSet() const {
    std::lock_guard lock(mutex_);
    return window_ != 0 && static_cast<bool>(process_);
}

platform::WindowHandle LoginTarget::window() const {
    std::lock_guard lock(mutex_);
    return window_;
}

bool LoginTarget::readProbe(platform::Processes& processes, const ClientAddresses& addresses, int version,
                            std::string& text) const {
    std::lock_guard lock(mutex_);
    return process_ && ReadLoginProbe(processes, addresses, process_.get(), version, text);
}

// ---- the buttons -------------------------------------------------------------

Launcher::Launcher(platform::Platform& platform, const ClientAddresses& addresses, LauncherHost& host)
    : platform_(platform), addresses_(addresses), host_(host) {}

Launcher::~Launcher() { shutdown(); }

void Launcher::join(Worker& worker) {
    if (worker.thread.joinable()) worker.thread.join();
    std::lock_guard lock(workersMutex_);
    worker.sleeper.reset();
}

void Launcher::release(std::atomic<bool>& down, Worker& worker) {
    down = false;
    std::lock_guard lock(workersMutex_);
    if (worker.sleeper) worker.sleeper->wake();
}

void Launcher::pressStart(std::string commandLine) {
    if (switches_.startDown) return;
    releaseLogin();
    join(start_);  // a released run ends at its next look at the button
    switches_.startDown = true;
    noticeClosed_ = false;
    std::shared_ptr<platform::Sleeper> sleeper = platform_.newSleeper();
    {
        std::lock_guard lock(workersMutex_);
        start_.sleeper = sleeper;
    }
    start_.thread = std::thread([this, sleeper, line = std::move(commandLine)] { runStart(line, *sleeper); });
}

void Launcher::releaseStart() { release(switches_.startDown, start_); }

void Launcher::pressLogin() {
    if (switches_.loginDown) return;
    releaseStart();
    join(login_);
    switches_.loginDown = true;
    std::shared_ptr<platform::Sleeper> sleeper = platform_.newSleeper();
    {
        std::lock_guard lock(workersMutex_);
        login_.sleeper = sleeper;
    }
    login_.thread = std::thread([this, sleeper] { runLogin(*sleeper); });
}

void Launcher::releaseLogin() { release(switches_.loginDown, login_); }

void Launcher::noticeClosed() {
    noticeClosed_ = true;
    std::lock_guard lock(workersMutex_);
    if (start_.sleeper) start_.sleeper->wake();
}

void Launcher::shutdown() {
    switches_.closing = true;
    releaseStart();
    releaseLogin();
    join(start_);
    join(login_);
}

// ---- what the threads do -----------------------------------------------------

bool Launcher::pause(platform::Sleeper& sleeper, const std::atomic<bool>& down, uint32_t ms) {
    if (!down || switches_.closing) return false;
    sleeper.sleep(ms);
    return down && !switches_.closing;
}

void Launcher::endBy(std::atomic<bool>& down, LauncherButton button) {
    down = false;
    host_.released(button);
}

// Waits in slices so that a released button ends the wait at once.
bool Launcher::waitUntilReady(platform::RawProcess process, const std::atomic<bool>& down) {
    for (uint32_t waited = 0; waited < kReadyWaitMs; waited += kReadySliceMs) {
        if (!down || switches_.closing) return false;
        switch (platform_.processes().waitForInputIdle(process, kReadySliceMs)) {
            case platform::IdleResult::Idle: return true;
            case platform::IdleResult::Failed: return false;
            case platform::IdleResult::Timeout: break;
        }
    }
    return false;
}

platform::WindowHandle Launcher::processWindow(uint32_t pid) {
    auto& windows = platform_.windows();
    for (platform::WindowHandle w : windows.topLevelWindows())
        if (windows.processId(w) == pid && windows.isVisible(w)) return w;
    return 0;
}

void Launcher::click(platform::WindowHandle window, platform::Point at) {
    auto& windows = platform_.windows();
    windows.postMessage(window, client::kLeftDownMessage, 0, PointParam(at));
    windows.postMessage(window, client::kLeftUpMessage, 0, PointParam(at));
}

void Launcher::runStart(const std::string& commandLine, platform::Sleeper& sleeper) {
    auto& processes = platform_.processes();
    const std::atomic<bool>& down = switches_.startDown;
    while (down && !switches_.closing) {
        platform::StartedProcess client = processes.startClient(commandLine, switches_.minimized);
        if (!client.process) {
            host_.reportStartFailed(commandLine);
            endBy(switches_.startDown, LauncherButton::Start);
            return;
        }
        if (!waitUntilReady(client.process.get(), down) && !pause(sleeper, down, kNotReadyExtraMs)) return;
        const auto priority = PriorityOfSlider(switches_.priority);
        if (priority != platform::ProcessPriority::Normal) processes.setPriorityClass(client.process.get(), priority);

        platform::WindowHandle window = processWindow(client.pid);
        if (!window) {
            noticeClosed_ = false;
            host_.reportNoWindow();
            while (!noticeClosed_ && !switches_.closing) sleeper.sleep(kStartPassMs);
            processes.terminate(client.process.get(), kNoWindowExitCode);
            continue;
        }
        host_.clientFound(window);
        if (switches_.startOnly) {
            endBy(switches_.startDown, LauncherButton::Start);
            return;
        }

        std::string probe;
        for (int pass = 1;; ++pass) {
            if (!pause(sleeper, down, kStartPassMs)) return;  // released: the client stays
            window = processWindow(client.pid);
            if (!window) break;
            if (pass % kStartListEvery == 0) click(window, login_points::kStartEvery16th);
            ReadLoginProbe(processes, addresses_, client.process.get(), switches_.version, probe);
            click(window, login_points::kStartEveryPass);
            if (ProbeSaysWelcome(probe)) {
                endBy(switches_.startDown, LauncherButton::Start);
                return;
            }
            if (ProbeSaysSorry(probe)) break;
        }
        processes.terminate(client.process.get(), kRelaunchExitCode);
    }
}

void Launcher::runLogin(platform::Sleeper& sleeper) {
    const std::atomic<bool>& down = switches_.loginDown;
    // Every press waits for a client chosen anew.
    struct ClearTarget {
        LoginTarget& target;
        ~ClearTarget() { target.clear(); }
    } clearAtEnd{target_};
    while (!target_.isSet()) {
        if (!down || switches_.closing) return;
        sleeper.sleep(1);
    }
    auto& windows = platform_.windows();
    const uint32_t escapeScan = platform_.input().scanCodeOf(kEscapeKey);
    std::string probe;
    for (int pass = 1; !ProbeSaysWelcome(probe); ++pass) {
        if (!pause(sleeper, down, kLoginStepMs)) return;
        const platform::WindowHandle window = target_.window();
        if (pass % kLoginListEvery == 0) {
            click(window, login_points::kLoginEvery11thFirst);
            if (!pause(sleeper, down, kLoginStepMs)) return;
            click(window, login_points::kLoginEvery11thSecond);
        }
        if (!pause(sleeper, down, kLoginStepMs)) return;
        click(window, login_points::kLoginEveryPassFirst);
        if (!pause(sleeper, down, kLoginEscapeMs)) return;
        windows.postMessage(window, client::kKeyDownMessage, kEscapeKey, client::KeyDownLParam(escapeScan));
        windows.postMessage(window, client::kKeyUpMessage, kEscapeKey, client::KeyUpLParam(escapeScan));
        if (!pause(sleeper, down, kLoginStepMs)) return;
        click(window, login_points::kLoginEveryPassLast);
        target_.readProbe(platform_.processes(), addresses_, switches_.version, probe);
    }
    endBy(switches_.loginDown, LauncherButton::Login);
}

}  // namespace tamrel
