#include "shell/run_display.h"

namespace tamrel {
namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

}  // namespace

void RunDisplay::lineMoved(int slot) {
    if (ValidSlot(slot)) lineMoved_[static_cast<size_t>(slot)].store(true, std::memory_order_release);
}

bool RunDisplay::takeLineMoved(int slot) {
    return ValidSlot(slot) && lineMoved_[static_cast<size_t>(slot)].exchange(false, std::memory_order_acq_rel);
}

void RunDisplay::variable(int slot, std::string name, std::string value) {
    std::lock_guard lock(mutex_);
    if (slot != reportsOf_) {
        reports_.clear();
        place_.clear();
        reportsOf_ = slot;
    }
    const auto [it, added] = place_.try_emplace(name, reports_.size());
    if (added) reports_.emplace_back(std::move(name), std::move(value));
    else reports_[it->second].second = std::move(value);
}

std::vector<RunDisplay::Report> RunDisplay::takeVariables(int slot) {
    std::lock_guard lock(mutex_);
    std::vector<Report> taken;
    if (slot == reportsOf_) taken.swap(reports_);
    reports_.clear();
    place_.clear();
    return taken;
}

void RunDisplay::drop(int slot) {
    std::lock_guard lock(mutex_);
    if (slot != reportsOf_) return;
    reports_.clear();
    place_.clear();
}

}  // namespace tamrel
