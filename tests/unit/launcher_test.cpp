// The launcher's threads on the simulated desktop: what "Start UO" and
// "Login" click, when they relaunch a client, and that a released button
// ends them. The test moves the desktop's clock, which ends each of the
// threads' sleeps at once, so the passes run without their real pauses.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "client/client_messages.h"
#include "client/login_probe.h"
#include "platform/sim/sim_desktop.h"
#include "shell/launcher.h"

namespace tamrel {
namespace {

using platform::Point;
using platform::WindowHandle;
using platform::sim::SimDesktop;
using platform::sim::SimEvent;

// The client version whose address row gives the message pointer that PlaceProbe writes through.
constexpr int kVersion = kVersion203;
// Addresses in the simulated client's memory: the message pointer holds kHolder, kHolder holds
// kText, and kText holds the probe text.
constexpr uint32_t kHolder = 0x01000300, kText = 0x01000400;
// The point every Start pass clicks.
constexpr Point kArrow = login_points::kStartEveryPass;

class RecordingHost final : public LauncherHost {
public:
    // Called from launcher threads, so each field is written under mutex. The tests read the
    // vectors directly only after Drive has seen releaseCount change, or after shutdown.
    void released(LauncherButton b) override {
        std::lock_guard lock(mutex);
        releases.push_back(b);
    }
    void clientFound(WindowHandle w) override {
        std::lock_guard lock(mutex);
        found.push_back(w);
    }
    void reportNoWindow() override {
        std::lock_guard lock(mutex);
        ++noWindowReports;
        // LauncherTest sets launcher; while it is null a no-window report is only counted.
        if (launcher) launcher->noticeClosed();  // the user reads the box at once
    }
    void reportStartFailed(const std::string& line) override {
        std::lock_guard lock(mutex);
        failedStarts.push_back(line);
    }
    size_t releaseCount() {
        std::lock_guard lock(mutex);
        return releases.size();
    }

    std::mutex mutex;
    Launcher* launcher = nullptr;
    std::vector<LauncherButton> releases;
    std::vector<WindowHandle> found;
    int noWindowReports = 0;
    std::vector<std::string> failedStarts;
};

// A client's login screens: each awaits a left click at its point; after
// the last one the probe text becomes `result`.
struct ScreenScript {
    // Points expected in order. A click elsewhere, or at a later point before the earlier ones are
    // done, does not advance the screen.
    std::vector<Point> screens;
    std::string result = "Welcome";
    // When false the process starts but gets no window, which is how the startOnly test provokes
    // the no-window report.
    bool showWindow = true;
};

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() {
        launcher.switches().version = kVersion;
        host.launcher = &launcher;
        // Runs for each client the launcher starts, and the n-th start uses scripts[n]. With no
        // script left the start fails, which is how missing.exe fails. Otherwise a window tied to
        // the pid is added and the probe is set to empty text, so the launcher reads neither
        // Welcome nor Sorry until the screens are clicked through.
        desktop.onClientStart([this](uint32_t pid, std::string_view, bool minimized) {
            std::lock_guard lock(mutex);
            const size_t n = startedPids.size();
            startedPids.push_back(pid);
            startedMinimized.push_back(minimized);
            if (n >= scripts.size()) return false;
            if (!scripts[n].showWindow) return true;
            const WindowHandle w = desktop.addWindow({0, "Ultima Online", "UO", {0, 0, 640, 480}, pid});
            clients[w] = {pid, 0, scripts[n]};
            PlaceProbe(pid, "");
            return true;
        });
        // Every desktop event reaches the fake client, which reacts only to posted
        // left-button-down messages.
        desktop.onEvent([this](const SimEvent& e) { clientSees(e); });
    }
    // shutdown waits for the launcher's threads, so they end before desktop, host and the other
    // members they use are destroyed.
    ~LauncherTest() override { launcher.shutdown(); }

    void PlaceProbe(uint32_t pid, const std::string& text) {
        // The probe is reached through two pointers. The version's message-pointer address holds
        // kHolder, kHolder holds kText, and the text bytes are written at kText.
        const uint32_t pointer = ClientAddresses().at(AddressRow::MessagePointer, kVersion);
        desktop.pokeMemory(pid, pointer, &kHolder, 4);
        desktop.pokeMemory(pid, kHolder, &kText, 4);
        char bytes[kLoginProbeBytes] = {};
        // The text is cut to kLoginProbeBytes, and shorter text is zero-padded, so an empty string
        // clears the probe.
        std::memcpy(bytes, text.data(), std::min(text.size(), sizeof bytes));
        desktop.pokeMemory(pid, kText, bytes, sizeof bytes);
    }

    void clientSees(const SimEvent& e) {
        if (e.kind != SimEvent::Kind::Post || e.msg != client::kLeftDownMessage) return;
        std::lock_guard lock(mutex);
        auto it = clients.find(e.window);
        if (it == clients.end()) return;
        Client& c = it->second;
        // The posted lParam packs x into the low 16 bits and y into the next 16, as mouse messages
        // do.
        const Point at{static_cast<int>(e.lParam & 0xFFFF), static_cast<int>((e.lParam >> 16) & 0xFFFF)};
        if (c.screen >= c.script.screens.size() || !(at == c.script.screens[c.screen])) return;
        // Only the click on the last screen publishes the result text; each earlier matching click
        // just moves to the next screen.
        if (++c.screen == c.script.screens.size()) PlaceProbe(c.pid, c.script.result);
    }

    // Moves the clock until `done` holds; false after 20 s of real time.
    template <class Done>
    bool Drive(Done done) {
        // The limit is in real time, not simulated time, so a launcher that never reaches done
        // fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Each step of 1 ends the threads' pending sleeps, and the yield lets them run before
            // done is checked again.
            desktop.advance(1);
            std::this_thread::yield();
        }
        return true;
    }

    // The posted messages of one window as "down x,y", "up x,y", "key ..".
    std::vector<std::string> Posted(WindowHandle w) {
        std::vector<std::string> out;
        for (const SimEvent& e : desktop.events()) {
            if (e.kind != SimEvent::Kind::Post || e.window != w) continue;
            const std::string at =
                std::to_string(e.lParam & 0xFFFF) + "," + std::to_string((e.lParam >> 16) & 0xFFFF);
            // A nonzero wParam adds "flags", so expected lists built with AddClick also assert
            // that clicks carry no wParam.
            if (e.msg == client::kLeftDownMessage) out.push_back("down " + at + (e.wParam ? " flags" : ""));
            else if (e.msg == client::kLeftUpMessage) out.push_back("up " + at + (e.wParam ? " flags" : ""));
            else if (e.msg == client::kKeyDownMessage || e.msg == client::kKeyUpMessage)
                out.push_back((e.msg == client::kKeyDownMessage ? "keydown " : "keyup ") + std::to_string(e.wParam) +
                              " " + std::to_string(static_cast<uint32_t>(e.lParam) >> 16));
        }
        return out;
    }

    static void AddClick(std::vector<std::string>& to, Point p) {
        const std::string at = std::to_string(p.x) + "," + std::to_string(p.y);
        to.push_back("down " + at);
        to.push_back("up " + at);
    }

    WindowHandle WindowOf(uint32_t pid) {
        std::lock_guard lock(mutex);
        for (const auto& [w, c] : clients)
            if (c.pid == pid) return w;
        // 0 when no client window carries that pid, as after a windowless start.
        return 0;
    }

    struct Client {
        uint32_t pid = 0;
        size_t screen = 0;
        ScreenScript script;
    };
    SimDesktop desktop;
    ClientAddresses addresses;
    RecordingHost host;
    Launcher launcher{desktop, addresses, host};
    std::mutex mutex;
    std::vector<ScreenScript> scripts;
    std::map<WindowHandle, Client> clients;
    std::vector<uint32_t> startedPids;
    std::vector<bool> startedMinimized;
};

TEST_F(LauncherTest, StartClicksThroughTheScreensUntilWelcome) {
    // The server list needs the click of every 16th pass, the arrow the
    // click of every pass.
    scripts = {{{kArrow, login_points::kStartEvery16th, kArrow}}};
    // The start callback's minimized flag is checked below, and priority 3 is expected to become
    // AboveNormal.
    launcher.switches().minimized = true;
    launcher.switches().priority = 3;
    launcher.pressStart("C:\\UO\\client.exe");
    ASSERT_TRUE(Drive([&] { return host.releaseCount() == 1; }));

    EXPECT_FALSE(launcher.switches().startDown);
    EXPECT_EQ(host.releases, std::vector{LauncherButton::Start});
    EXPECT_EQ(desktop.launched(), std::vector<std::string>{"C:\\UO\\client.exe"});
    ASSERT_EQ(startedPids.size(), 1u);
    EXPECT_TRUE(startedMinimized[0]);
    EXPECT_EQ(desktop.priorityOf(startedPids[0]), platform::ProcessPriority::AboveNormal);
    const WindowHandle w = WindowOf(startedPids[0]);
    EXPECT_EQ(host.found, std::vector{w});
    // Passes 1 to 15 click the arrow; pass 16 first the list, then the
    // arrow, which brings "Welcome"; pass 17 reads it after its arrow click.
    std::vector<std::string> expected;
    for (int pass = 1; pass <= 15; ++pass) AddClick(expected, kArrow);
    AddClick(expected, login_points::kStartEvery16th);
    AddClick(expected, kArrow);
    AddClick(expected, kArrow);
    EXPECT_EQ(Posted(w), expected);
    EXPECT_FALSE(desktop.exitCodeOf(startedPids[0]));  // a logged-in client stays
}

TEST_F(LauncherTest, SorryOrAVanishedWindowRelaunchesTheClient) {
    // The first client reads Sorry and is ended with kRelaunchExitCode; the second reaches
    // Welcome, and Start is released once.
    scripts = {{{kArrow}, "Sorry, server full"}, {{kArrow}, "Welcome"}};
    launcher.pressStart("client.exe");
    ASSERT_TRUE(Drive([&] { return host.releaseCount() == 1; }));
    ASSERT_EQ(startedPids.size(), 2u);
    EXPECT_EQ(desktop.exitCodeOf(startedPids[0]), kRelaunchExitCode);
    EXPECT_FALSE(desktop.exitCodeOf(startedPids[1]));
    EXPECT_EQ(host.releases, std::vector{LauncherButton::Start});

    // A client whose window goes away is started again too.
    host.releases.clear();
    {
        std::lock_guard lock(mutex);
        // Three arrow clicks are needed to log in, so the window can be removed while the first
        // client is still on its screens.
        scripts = {{{kArrow, kArrow, kArrow}}, {{kArrow}}};
        startedPids.clear();
        clients.clear();
    }
    launcher.pressStart("client.exe");
    // Waits for the first posted message, so the window is removed only after the launcher has
    // found it and begun clicking.
    ASSERT_TRUE(Drive([&] { std::lock_guard lock(mutex); return !clients.empty() && !Posted(clients.begin()->first).empty(); }));
    // The launcher then ends that process with kRelaunchExitCode and starts the second script's
    // client, which logs in after one arrow click.
    desktop.removeWindow(WindowOf(startedPids[0]));
    ASSERT_TRUE(Drive([&] { return host.releaseCount() == 1; }));
    ASSERT_EQ(startedPids.size(), 2u);
    EXPECT_EQ(desktop.exitCodeOf(startedPids[0]), kRelaunchExitCode);
}

TEST_F(LauncherTest, StartOnlyReleasesOnceTheWindowIsThere) {
    // The first client shows no window: it is reported, ended with code 2
    // and started again.
    ScreenScript windowless;
    windowless.showWindow = false;
    scripts = {windowless, {{kArrow}}};
    // With startOnly the launcher stops once it finds the window and clicks nothing, as the empty
    // Posted list confirms.
    launcher.switches().startOnly = true;
    launcher.pressStart("client.exe");
    ASSERT_TRUE(Drive([&] { return host.releaseCount() == 1; }));
    ASSERT_EQ(startedPids.size(), 2u);
    // The report calls noticeClosed, so the launcher goes on without waiting for a user.
    EXPECT_EQ(host.noWindowReports, 1);
    EXPECT_EQ(desktop.exitCodeOf(startedPids[0]), kNoWindowExitCode);
    const WindowHandle w = WindowOf(startedPids[1]);
    EXPECT_EQ(host.found, std::vector{w});
    EXPECT_TRUE(Posted(w).empty());
    EXPECT_FALSE(desktop.priorityOf(startedPids[1]));  // the middle position leaves the priority
}

TEST_F(LauncherTest, AReleasedButtonEndsTheRunAndLeavesTheClient) {
    // Point{1,1} is never clicked, so the client stays on its first screen and the thread keeps
    // running until released.
    scripts = {{{Point{1, 1}}}};  // never logs in
    launcher.pressStart("client.exe");
    ASSERT_TRUE(Drive([&] { std::lock_guard lock(mutex); return !clients.empty() && Posted(clients.begin()->first).size() >= 4; }));
    // A release by the user is not reported back through host.released, and the client is left
    // running.
    launcher.releaseStart();
    launcher.shutdown();  // returns only when the thread has ended
    EXPECT_TRUE(host.releases.empty());  // the user released it, not the thread
    EXPECT_FALSE(desktop.exitCodeOf(startedPids[0]));
}

TEST_F(LauncherTest, AClientThatCannotStartReleasesTheButton) {
    // No script entry exists, so the start callback returns false; the launcher reports the path
    // and releases Start.
    launcher.pressStart("missing.exe");  // no script: the start fails
    ASSERT_TRUE(Drive([&] { return host.releaseCount() == 1; }));
    EXPECT_EQ(host.failedStarts, std::vector<std::string>{"missing.exe"});
    EXPECT_FALSE(launcher.switches().startDown);
}

TEST_F(LauncherTest, LoginWaitsForTheTargetThenRunsItsPasses) {
    const uint32_t pid = 77;
    // The client window exists before Login is pressed; Login starts no process of its own.
    const WindowHandle w = desktop.addWindow({0, "Ultima Online", "UO", {0, 0, 640, 480}, pid});
    // Pass 1's last click consumes the first point and pass 11's first extra click the second.
    // That pass's last click then takes the third point and publishes Welcome.
    clients[w] = {pid, 0, {{login_points::kLoginEveryPassLast, login_points::kLoginEvery11thFirst,
                            login_points::kLoginEveryPassLast}}};
    PlaceProbe(pid, "");
    launcher.pressLogin();
    // Nothing is clicked before Ctrl+A has chosen the client.
    desktop.advance(50);
    EXPECT_TRUE(Posted(w).empty());
    // Setting the target, as Ctrl+A does, gives the launcher the window and an opened process to
    // read the probe from.
    launcher.loginTarget().set(w, desktop.open(pid, 0x10, true));
    ASSERT_TRUE(Drive([&] { return host.releaseCount() == 1; }));

    EXPECT_EQ(host.releases, std::vector{LauncherButton::Login});
    EXPECT_FALSE(launcher.loginTarget().isSet());  // the next press waits for a new choice
    // Each pass clicks its first point, taps Escape, then clicks its last point.
    const std::string esc = std::to_string(desktop.scanCodeOf(0x1B));
    std::vector<std::string> pass;
    AddClick(pass, login_points::kLoginEveryPassFirst);
    pass.push_back("keydown 27 " + esc);
    pass.push_back("keyup 27 " + std::to_string(0xC000 | desktop.scanCodeOf(0x1B)));
    AddClick(pass, login_points::kLoginEveryPassLast);
    std::vector<std::string> expected;
    for (int n = 1; n <= 10; ++n) expected.insert(expected.end(), pass.begin(), pass.end());
    // Pass 11 is preceded by the two 11th-pass clicks. Only the first matches the script, and the
    // pass's last click brings Welcome, so no 12th pass runs.
    AddClick(expected, login_points::kLoginEvery11thFirst);
    AddClick(expected, login_points::kLoginEvery11thSecond);
    expected.insert(expected.end(), pass.begin(), pass.end());
    EXPECT_EQ(Posted(w), expected);
}

TEST_F(LauncherTest, OneButtonOfTheGroupIsDownAndReleasingEndsItsWait) {
    scripts = {{{Point{1, 1}}}};
    launcher.pressLogin();
    // Pressing Start while Login is down releases Login, since only one button of the group can be
    // down.
    launcher.pressStart("client.exe");  // releases "Login", still waiting for its target
    EXPECT_FALSE(launcher.switches().loginDown);
    EXPECT_TRUE(launcher.switches().startDown);
    // Pressing Login again likewise releases Start.
    launcher.pressLogin();
    EXPECT_FALSE(launcher.switches().startDown);
    launcher.releaseLogin();
    launcher.shutdown();
    // None of these releases came from a launcher thread, so the host recorded none.
    EXPECT_TRUE(host.releases.empty());
}

TEST(LoginProbe, ReadsThroughTwoPointersAndKeepsTheTextOnFailure) {
    SimDesktop desktop;
    ClientAddresses addresses;
    const uint32_t pid = 9;
    auto process = desktop.open(pid, 0x10);
    std::string text = "before";
    // Nothing is placed in memory yet, so the read fails and text keeps its earlier value.
    EXPECT_FALSE(ReadLoginProbe(desktop.processes(), addresses, process.get(), kVersion, text));
    EXPECT_EQ(text, "before");
    const uint32_t pointer = addresses.at(AddressRow::MessagePointer, kVersion);
    desktop.pokeMemory(pid, pointer, &kHolder, 4);
    desktop.pokeMemory(pid, kHolder, &kText, 4);
    const char welcome[kLoginProbeBytes] = "Welcome to UO";
    desktop.pokeMemory(pid, kText, welcome, sizeof welcome);
    EXPECT_TRUE(ReadLoginProbe(desktop.processes(), addresses, process.get(), kVersion, text));
    EXPECT_EQ(text, "Welcome to UO");
    // Welcome is matched only with its capital letter, while Sorry is found even after other text,
    // as the cases below show.
    EXPECT_TRUE(ProbeSaysWelcome(text));
    EXPECT_FALSE(ProbeSaysSorry(text));
    EXPECT_TRUE(ProbeSaysSorry("Oh. Sorry"));
    EXPECT_FALSE(ProbeSaysWelcome("welcome"));
    // "MU" has no message pointer: the read fails.
    EXPECT_FALSE(ReadLoginProbe(desktop.processes(), addresses, process.get(), kVersionMU, text));
}

}  // namespace
}  // namespace tamrel
