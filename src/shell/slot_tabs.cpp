/*
 * Holds the tab strip as slot numbers plus a selected index; every change keeps the list non-empty
 * and the selection inside it.
 */
#include "shell/slot_tabs.h"

#include <algorithm>

#include "engine/runtime.h"

namespace tamrel {

std::optional<int> SlotTabs::indexOf(int slot) const {
    auto it = std::find(numbers_.begin(), numbers_.end(), slot);
    if (it == numbers_.end()) return std::nullopt;
    return static_cast<int>(it - numbers_.begin());
}

void SlotTabs::select(int index) {
    if (index >= 0 && index < count()) selected_ = index;
}

int SlotTabs::nextNumber() const {
    const int last = numbers_.back();
    if (last != kProceduresSlot) return last + 1;
    // Example: tabs {0, 3, procedures} give 4; the procedures tab alone gives 0.
    if (numbers_.size() == 1) return 0;
    return numbers_[numbers_.size() - 2] + 1;
}

int SlotTabs::append(int slot) {
    numbers_.push_back(slot);
    return count() - 1;
}

bool SlotTabs::removeSelected() {
    if (numbers_.size() <= 1) return false;
    numbers_.erase(numbers_.begin() + selected_);
    selected_ = count() - 1;
    return true;
}

void SlotTabs::reset(std::vector<int> numbers, int selected) {
    // An empty list becomes the single tab 0; a selection of 5 with three tabs clamps to 2.
    numbers_ = numbers.empty() ? std::vector<int>{0} : std::move(numbers);
    selected_ = std::clamp(selected, 0, count() - 1);
}

}  // namespace tamrel
