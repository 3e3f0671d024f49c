#pragma once
// What every script thread shares: the slot table, the system, the user
// interface, the options, the texts and the random generator. The main
// window (or tamrel-run) owns one Runtime.
#include <array>
#include <memory>
#include <mutex>

#include "engine/options.h"
#include "engine/ui_bridge.h"
#include "platform/platform.h"
#include "i18n/messages.h"
#include "values/random_generator.h"

namespace tamrel {

class TScanThread;
class ClientValues;
class TRecorder;
class RunReview;

constexpr int kSlotCount = 100;
constexpr int kProceduresSlot = 99;

// The table of 100 thread objects indexed by slot number; slots address one
// another by these numbers.
class ScanThreadTable {
public:
    // Empty for a slot without a tab or a number outside 0..99.
    std::shared_ptr<TScanThread> at(int slot) const;
    void put(int slot, std::shared_ptr<TScanThread> thread);

private:
    mutable std::mutex mutex_;
    std::array<std::shared_ptr<TScanThread>, kSlotCount> threads_;
};

class Runtime {
public:
    Runtime(platform::Platform& platform, UiBridge& ui, Messages& messages, EngineOptions& options)
        : platform(platform), ui(ui), messages(messages), options(options) {}
    // Stops every slot and waits for its run to return.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Creates the thread object of a slot's tab (parked, not yet run) and
    // puts it in the table, replacing an earlier one.
    std::shared_ptr<TScanThread> createSlot(int slot);

    platform::Platform& platform;
    UiBridge& ui;
    Messages& messages;
    EngineOptions& options;
    RandomGenerator random;
    ScanThreadTable ScanThreads;
    // Character values read from a client's memory; none until a reader is
    // installed (reserved words then read as -1).
    ClientValues* clientValues = nullptr;
    // The program's macro recorder; none: macro_load and macro_play do
    // nothing.
    TRecorder* recorder = nullptr;
    // The player's review of outside-reaching texts; none: starts by
    // scripts and procedure calls are not held (engine/run_review.h).
    const RunReview* review = nullptr;
    // Lines run as written, every one split and expanded afresh, with no
    // caches: the baseline the cached engine is measured and checked
    // against. Set before any slot starts.
    bool literal = false;
};

}  // namespace tamrel
