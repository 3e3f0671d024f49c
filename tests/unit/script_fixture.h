/*
 * ScriptFixture builds a Runtime over a simulated desktop, a RecordingBridge, English messages and
 * engine options. Tests start slots, wait for them to end, and read back what the bridge recorded.
 * The bridge is called from script threads, so each override takes its mutex and each accessor
 * copies under it. Final variables come from the snapshot taken in runEnding and are kept by slot
 * number, so num and str only report runs that have ended.
 */
#pragma once
// Runs scripts on the simulated desktop and records what the user would see.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scan_thread.h"
#include "platform/sim/sim_desktop.h"

namespace tamrel::testing {

// Polls until `done` holds or a generous time has passed.
template <class F>
bool Eventually(F done) {
    // The limit is 5 s of real time, polled every 1 ms. A false result means the wait timed out,
    // which tests turn into a failed ASSERT.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Box {
    std::string caption;
    std::string text;
};

struct VarSnapshot {
    std::vector<TNumVar> numbers;
    std::vector<TStrVar> strings;
    std::vector<TvArray> arrays;
};

class RecordingBridge : public UiBridge {
public:
    void showMessageBox(TScanThread&, std::string_view caption, std::string_view text) override {
        std::lock_guard lock(mutex);
        boxes.push_back({std::string(caption), std::string(text)});
    }
    void showNotice(TScanThread&, std::string_view text) override {
        std::lock_guard lock(mutex);
        notices.emplace_back(text);
    }
    void flashMainWindow(TScanThread&) override {
        std::lock_guard lock(mutex);
        ++mainWindowFlashes;
    }
    void showVariable(TScanThread&, std::string_view name, std::string_view value, bool) override {
        std::lock_guard lock(mutex);
        grid.emplace_back(std::string(name) + "=" + std::string(value));
    }
    void lineStarting(TScanThread& t, int index, std::string_view) override {
        std::lock_guard lock(mutex);
        trace.emplace_back(t.slot(), index);
        // trace holds the lines of every slot, so stopAfterLines counts lines started across all
        // slots, not only this one.
        if (stopAfterLines > 0 && trace.size() >= stopAfterLines) t.Stop();
    }
    void runEnding(TScanThread& t, RunEnd) override {
        // The snapshot is taken in runEnding, before a run's variables are emptied, and outside
        // the bridge's lock, since it reads only the thread's own variables.
        VarSnapshot snap{t.Vars.numbers(), t.Vars.strings(), t.Vars.arrays()};
        std::lock_guard lock(mutex);
        vars[t.slot()] = std::move(snap);
    }
    void runEnded(TScanThread& t, RunEnd how) override {
        std::lock_guard lock(mutex);
        ends.emplace_back(t.slot(), how);
    }

    size_t stopAfterLines = 0;  // stops the slot when this many lines have started; 0: never
    std::mutex mutex;
    std::vector<Box> boxes;
    std::vector<std::string> notices;
    int mainWindowFlashes = 0;
    std::vector<std::string> grid;
    std::vector<std::pair<int, int>> trace;
    std::map<int, VarSnapshot> vars;
    std::vector<std::pair<int, RunEnd>> ends;
};

class ScriptFixture {
public:
    ScriptFixture() { options.showTimerVariable = false; }

    std::shared_ptr<TScanThread> slot(int n) {
        // at(n) throws for a number outside the table; an empty entry gets a new slot.
        if (auto t = runtime.ScanThreads.at(n)) return t;
        return runtime.createSlot(n);
    }

    // Starts the lines in a slot with no delay between lines and waits until
    // the run ends; false when it is still running after `timeoutMs`.
    bool run(const std::vector<std::string>& lines, int n = 0, int timeoutMs = 5000) {
        auto t = slot(n);
        t->Start(lines, "0");
        return waitEnd(n, timeoutMs);
    }

    bool waitEnd(int n, int timeoutMs = 5000) {
        auto t = slot(n);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!t->hasEnded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const bool ended = t->hasEnded();
        // Stop and Join run even after a timeout, so the thread has finished before the caller
        // reads results or starts the slot again.
        t->Stop();
        t->Join();
        return ended;
    }

    // Final value of a numeric variable of a finished run; "missing" if none.
    std::string num(const std::string& name, int n = 0) {
        std::lock_guard lock(ui.mutex);
        // operator[] adds an empty snapshot for a slot with no ended run, so the lookup gives
        // "missing".
        for (const auto& v : ui.vars[n].numbers)
            if (v.name == name) return std::to_string(v.value);
        return "missing";
    }
    std::string str(const std::string& name, int n = 0) {
        std::lock_guard lock(ui.mutex);
        for (const auto& v : ui.vars[n].strings)
            if (v.name == name) return v.value;
        return "missing";
    }
    std::vector<Box> boxes() {
        std::lock_guard lock(ui.mutex);
        return ui.boxes;
    }
    std::vector<std::pair<int, RunEnd>> ends() {
        std::lock_guard lock(ui.mutex);
        return ui.ends;
    }

    platform::sim::SimDesktop desktop;
    RecordingBridge ui;
    Messages messages{1000};
    EngineOptions options;
    // runtime is declared last, so it is built after, and destroyed before, the desktop, bridge,
    // messages and options it is given.
    Runtime runtime{desktop, ui, messages, options};
};

}  // namespace tamrel::testing
