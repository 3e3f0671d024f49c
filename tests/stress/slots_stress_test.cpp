// 100 slots started, paused, resumed, stepped and stopped at random from
// several threads while their scripts write into one another's variables,
// call procedures, wait, and pause, resume and start one another.
// Meant for the thread sanitizer: it must see no race; and every slot must
// end when told and run again when resumed (no deadlock, no lost wake-up).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/scan_thread.h"
#include "platform/sim/sim_desktop.h"

namespace tamrel {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Counts the lines each slot starts; boxes are answered at once.
class CountingBridge final : public UiBridge {
public:
    void showMessageBox(TScanThread&, std::string_view, std::string_view) override { boxes.fetch_add(1); }
    void showVariable(TScanThread&, std::string_view, std::string_view, bool) override { gridReports.fetch_add(1); }
    void lineStarting(TScanThread& t, int, std::string_view) override {
        lines[static_cast<size_t>(t.slot())].fetch_add(1);
    }

    std::array<std::atomic<long>, kSlotCount> lines{};
    std::atomic<long> boxes{0};
    std::atomic<long> gridReports{0};
};

// A script that counts its passes, writes into three other slots' numbers,
// strings and arrays, reads theirs back, calls a procedure and waits. With
// `control` it also pauses, resumes and starts other slots.
std::vector<std::string> CrossSlotScript(int slot, bool control) {
    const std::string a = std::to_string((slot + 1) % kSlotCount);
    const std::string b = std::to_string((slot + 37) % kSlotCount);
    const std::string c = std::to_string((slot * 7 + 3) % kSlotCount);
    std::vector<std::string> lines = {
        "set #n #n + 1",
        "set #v." + a + " #n * 2",
        "set $s." + b + " from " + std::to_string(slot),
        "set %arr." + c + " [#n 2] #n",
        "if #n > 20",
        "set #n 0",
        "end_if",
        "set $seen $s." + c + " %arr." + b + " [1 2]",
        "call work",
        "wait 1",
        "if $s." + a + " = from",
        "set #hit #hit + 1",
        "end_if",
    };
    if (control) {
        lines.insert(lines.end(), {
            "if #n = 5", "pause_script " + c, "end_if",
            "if #n = 9", "resume_script " + c, "end_if",
            "if #n = 13", "start_script " + b, "end_if",
        });
    }
    lines.insert(lines.end(), {
        "proc work",
        "for #i 1 3",
        "set #w." + b + " #i",
        "end_for",
        "end_proc",
    });
    return lines;
}

// Runs `body` on a thread of its own; a body that has not returned after
// `limit` is taken for a deadlock and ends the test program with a message
// (a deadlocked thread cannot be joined).
template <typename Body>
void WithinTime(std::chrono::seconds limit, const char* what, Body body) {
    auto done = std::async(std::launch::async, body);
    if (done.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not finish within %lld s: deadlock\n", what,
                     static_cast<long long>(limit.count()));
        std::abort();
    }
    done.get();
}

// True when every slot in `slots` has ended by `deadline`.
bool AllEnd(const std::vector<std::shared_ptr<TScanThread>>& slots, Clock::time_point deadline,
            std::vector<int>& stuck) {
    stuck.clear();
    for (const auto& t : slots) {
        while (!t->hasEnded() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        if (!t->hasEnded()) stuck.push_back(t->slot());
    }
    return stuck.empty();
}

class SlotsStress : public ::testing::Test {
protected:
    SlotsStress() {
        options.showTimerVariable = true;
        options.pauseOnUnknownCommand = false;
        for (int n = 0; n < kSlotCount; ++n) slots.push_back(runtime.createSlot(n));
    }

    void StopAll() {
        for (auto& t : slots) t->Stop();
    }

    platform::sim::SimDesktop desktop;
    CountingBridge ui;
    Messages messages{1000};
    EngineOptions options;
    Runtime runtime{desktop, ui, messages, options};
    std::vector<std::shared_ptr<TScanThread>> slots;
};

TEST_F(SlotsStress, RandomControlFromManyThreads) {
    constexpr int kControllers = 4;
    const auto chaosEnd = Clock::now() + 3s;
    std::atomic<long> actions{0};

    WithinTime(60s, "the random start, pause, step and stop", [&] {
        std::vector<std::thread> controllers;
        for (int c = 0; c < kControllers; ++c) {
            controllers.emplace_back([&, c] {
                std::mt19937 rng(static_cast<unsigned>(1234 + c));
                std::uniform_int_distribution<int> slotOf(0, kSlotCount - 1), action(0, 9);
                while (Clock::now() < chaosEnd) {
                    auto& t = *slots[static_cast<size_t>(slotOf(rng))];
                    const std::string delay = rng() % 2 ? "0" : "1";
                    switch (action(rng)) {
                        case 0: case 1: case 2: t.Start(CrossSlotScript(t.slot(), true), delay); break;
                        case 3: t.Pause(); break;
                        case 4: case 5: t.Unpause(delay); break;
                        case 6: t.StepMode = !t.StepMode; break;
                        case 7: t.Shown = !t.Shown; break;
                        case 8: t.Stop(); break;
                        case 9: t.Stop(); t.Join(); break;
                    }
                    actions.fetch_add(1);
                    if (rng() % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 500));
                }
            });
        }
        for (auto& c : controllers) c.join();
    });
    EXPECT_GT(actions.load(), 100) << "the controllers hardly acted";

    // Told to stop, every slot ends: a parked, paused, stepping, waiting or
    // calling run included. A run not yet stopped may start a slot that
    // already was: stopping again ends that one too.
    std::vector<int> stuck;
    for (int round = 0; round < 3; ++round) {
        StopAll();
        if (AllEnd(slots, Clock::now() + 10s, stuck) &&
            std::all_of(slots.begin(), slots.end(), [](const auto& t) { return t->hasEnded(); }))
            break;
    }
    EXPECT_TRUE(stuck.empty()) << "slots still running: " << ::testing::PrintToString(stuck);
    for (auto& t : slots) t->Join();

    long total = 0;
    for (auto& n : ui.lines) total += n.load();
    EXPECT_GT(total, 1000) << "the scripts hardly ran";
}

TEST_F(SlotsStress, EveryPausedSlotRunsAgainWhenResumed) {
    for (auto& t : slots) ASSERT_TRUE(t->Start(CrossSlotScript(t->slot(), false), "0"));

    // Pauses and resumes racing one another from four threads.
    WithinTime(60s, "the pause and resume storm", [&] {
        std::vector<std::thread> controllers;
        for (int c = 0; c < 4; ++c) {
            controllers.emplace_back([&, c] {
                std::mt19937 rng(static_cast<unsigned>(99 + c));
                for (int i = 0; i < 20000; ++i) {
                    auto& t = *slots[rng() % kSlotCount];
                    if (rng() % 2) t.Pause();
                    else t.Unpause("0");
                }
            });
        }
        for (auto& c : controllers) c.join();
    });

    // Resumed for good, each slot starts new lines: no wake-up was lost.
    for (auto& t : slots) t->Unpause("0");
    std::array<long, kSlotCount> before{};
    for (int n = 0; n < kSlotCount; ++n) before[static_cast<size_t>(n)] = ui.lines[static_cast<size_t>(n)].load();
    std::vector<int> idle;
    const auto deadline = Clock::now() + 20s;
    for (int n = 0; n < kSlotCount; ++n) {
        const auto i = static_cast<size_t>(n);
        while (ui.lines[i].load() < before[i] + 20 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        if (ui.lines[i].load() < before[i] + 20) idle.push_back(n);
    }
    EXPECT_TRUE(idle.empty()) << "slots that did not run on after resume: " << ::testing::PrintToString(idle);
    EXPECT_EQ(ui.boxes.load(), 0) << "a script failed";

    StopAll();
    std::vector<int> stuck;
    EXPECT_TRUE(AllEnd(slots, Clock::now() + 10s, stuck)) << "slots still running: " << ::testing::PrintToString(stuck);
    for (auto& t : slots) t->Join();
}

}  // namespace
}  // namespace tamrel
