#pragma once
// The tab strip of the script slots as data: tab captions are slot numbers,
// never renumbered, so they need not be contiguous.
#include <optional>
#include <vector>

namespace tamrel {

class SlotTabs {
public:
    SlotTabs() : numbers_{0} {}

    const std::vector<int>& numbers() const { return numbers_; }
    int count() const { return static_cast<int>(numbers_.size()); }
    int selectedIndex() const { return selected_; }
    int selectedSlot() const { return numbers_[static_cast<size_t>(selected_)]; }
    std::optional<int> indexOf(int slot) const;
    void select(int index);

    // The number Add gives the next tab: the last tab's number + 1, or, when
    // the last tab is the procedures tab, the one before it + 1 (0 when it is
    // alone).
    int nextNumber() const;
    // Appends a tab and returns its index.
    int append(int slot);
    // Deletes the selected tab and selects the last one; false (nothing
    // done) when it is the only tab.
    bool removeSelected();
    void reset(std::vector<int> numbers, int selected);

private:
    std::vector<int> numbers_;
    int selected_ = 0;
};

}  // namespace tamrel
