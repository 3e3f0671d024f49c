/*
 * Maps a slot's flags to a tab colour, paused before running, and remembers the flags last seen
 * per slot number so that a tick names only the tabs that changed.
 */
#include "shell/tab_colours.h"

namespace tamrel {

uint32_t TabColour(SlotFlags flags) {
    if (flags.paused) return kTabPausedColour;
    if (flags.running) return kTabRunningColour;
    return kTabNormalColour;
}

std::vector<int> TabColouring::tick(const std::vector<std::pair<int, SlotFlags>>& tabs) {
    std::vector<int> redraw;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const auto& [slot, flags] = tabs[i];
        // Slot numbers outside 0..99 have no remembered flags and are never named.
        if (slot < 0 || slot >= 100) continue;
        const auto n = static_cast<size_t>(slot);
        if (flags.paused != lastPaused_[n]) {
            lastPaused_[n] = flags.paused;
        } else if (flags.running != lastRunning_[n]) {
            lastRunning_[n] = flags.running;
        } else {
            continue;
        }
        redraw.push_back(static_cast<int>(i));
    }
    return redraw;
}

}  // namespace tamrel
