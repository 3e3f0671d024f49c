#pragma once
// A runtime on the host platform the way tamrel-run makes one on Linux (the
// simulated desktop, the default options), with a user interface that only
// watches lines start and runs end, so that what is measured is the engine.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench_args.h"
#include "engine/scan_thread.h"
#include "platform/sim/sim_desktop.h"

namespace tamrel::bench {

// Calls `onLine` on the script thread as each line starts (before its delay
// and its command) and counts the runs that have ended.
class LineWatcher final : public UiBridge {
public:
    void showMessageBox(TScanThread&, std::string_view, std::string_view text) override {
        std::lock_guard lock(mutex_);
        boxes_.emplace_back(text);
    }
    void lineStarting(TScanThread& t, int index, std::string_view) override {
        if (onLine) onLine(t, index);
    }
    void runEnded(TScanThread&, RunEnd) override {
        {
            std::lock_guard lock(mutex_);
            ++ended_;
        }
        endedCv_.notify_all();
    }

    // Waits until `count` runs have ended in all; false after `timeout`.
    bool waitForEnds(int count, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return endedCv_.wait_for(lock, timeout, [&] { return ended_ >= count; });
    }
    int ended() {
        std::lock_guard lock(mutex_);
        return ended_;
    }
    // The texts of the message boxes shown so far: a benchmark script shows
    // none, so any box means the measurement ran something else.
    std::vector<std::string> boxes() {
        std::lock_guard lock(mutex_);
        return boxes_;
    }

    std::function<void(TScanThread&, int)> onLine;

private:
    std::mutex mutex_;
    std::condition_variable endedCv_;
    int ended_ = 0;
    std::vector<std::string> boxes_;
};

struct BenchRuntime {
    explicit BenchRuntime(bool literal) { runtime.literal = literal; }

    // Runs `lines` in slot 0 with no delay between lines until the run ends;
    // false when it has not ended after `timeout` (it is stopped then).
    bool runToEnd(const std::vector<std::string>& lines,
                  std::chrono::milliseconds timeout = std::chrono::minutes(5)) {
        auto slot = runtime.ScanThreads.at(0);
        if (!slot) slot = runtime.createSlot(0);
        const int before = ui.ended();
        if (!slot->Start(lines, "0")) return false;
        const bool ended = ui.waitForEnds(before + 1, timeout);
        slot->Stop();
        slot->Join();
        return ended;
    }

    platform::sim::SimDesktop desktop;
    LineWatcher ui;
    Messages messages{1000};
    EngineOptions options;
    Runtime runtime{desktop, ui, messages, options};
};

}  // namespace tamrel::bench
