#pragma once
// What running scripts ask the window to show, gathered for its main thread
// to show at the screen's pace. A script thread only records and goes on: it
// never waits for a repaint. The running line is read from the slot itself,
// so only the fact that it moved is kept; variable reports keep the latest
// value of each name, in the order the names first came.
#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/runtime.h"

namespace tamrel {

class RunDisplay {
public:
    using Report = std::pair<std::string, std::string>;  // name, value (UTF-8)

    // Script threads.
    void lineMoved(int slot);
    void variable(int slot, std::string name, std::string value);

    // The main thread: whether the slot's line moved since the last call.
    bool takeLineMoved(int slot);
    // The slot's reports since the last call; reports of other slots (whose
    // tabs are no longer shown) are dropped.
    std::vector<Report> takeVariables(int slot);
    // Forgets the slot's reports: the grid is about to be filled from the
    // slot's variables themselves, which are at least as new.
    void drop(int slot);

private:
    std::array<std::atomic<bool>, kSlotCount> lineMoved_{};
    struct Pending {
        std::vector<Report> reports;
        std::unordered_map<std::string, size_t> place;  // name -> index in reports
    };
    std::mutex mutex_;
    // Per slot: a slot whose tab was just left may still report once.
    std::unordered_map<int, Pending> pending_;
};

}  // namespace tamrel
