/*
 * Collects display updates from script threads for the main thread. Line moves are one atomic flag
 * per slot, set with release and taken with exchange, so they need no lock. Variable reports go
 * into a per-slot map under the mutex, and each name keeps one entry holding its latest value. The
 * main thread takes and clears them.
 */
#include "shell/run_display.h"

namespace tamrel {
namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

}  // namespace

void RunDisplay::lineMoved(int slot) {
    // Slots outside 0 to kSlotCount are ignored, and take reports false for them.
    if (ValidSlot(slot)) lineMoved_[static_cast<size_t>(slot)].store(true, std::memory_order_release);
}

bool RunDisplay::takeLineMoved(int slot) {
    // The exchange reads and clears the flag in one step, so each move is reported at most once.
    return ValidSlot(slot) && lineMoved_[static_cast<size_t>(slot)].exchange(false, std::memory_order_acq_rel);
}

void RunDisplay::variable(int slot, std::string name, std::string value) {
    std::lock_guard lock(mutex_);
    Pending& p = pending_[slot];
    // Only a new name gets the next index; a repeated name overwrites its value in place and keeps
    // its first position.
    const auto [it, added] = p.place.try_emplace(name, p.reports.size());
    if (added) p.reports.emplace_back(std::move(name), std::move(value));
    else p.reports[it->second].second = std::move(value);
}

std::vector<RunDisplay::Report> RunDisplay::takeVariables(int slot) {
    std::lock_guard lock(mutex_);
    std::vector<Report> taken;
    if (auto it = pending_.find(slot); it != pending_.end()) taken.swap(it->second.reports);
    // The other slots' reports are discarded in the same call.
    pending_.clear();
    return taken;
}

void RunDisplay::drop(int slot) {
    std::lock_guard lock(mutex_);
    pending_.erase(slot);
}

}  // namespace tamrel
