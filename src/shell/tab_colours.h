#pragma once
// Colouring of the script tabs by their slots' state: red while paused,
// blue while running, the normal text colour otherwise. The window ticks
// this every 250 ms and redraws the tabs it names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tamrel {

enum class TabState { Idle, Running, Paused };

struct SlotFlags {
    bool running = false;
    bool paused = false;
};

// Colours as the system's COLORREF; nullopt-like 0xFFFFFFFF for the
// system's window-text colour.
inline constexpr uint32_t kTabPausedColour = 0x0000FF;
inline constexpr uint32_t kTabRunningColour = 0xFF0000;
inline constexpr uint32_t kTabNormalColour = 0xFFFFFFFF;

uint32_t TabColour(SlotFlags flags);

class TabColouring {
public:
    // For each tab (its slot number and current flags), whether it must be
    // redrawn: its paused flag changed, or else its running flag.
    std::vector<int> tick(const std::vector<std::pair<int, SlotFlags>>& tabs);

private:
    std::array<bool, 100> lastPaused_{};
    std::array<bool, 100> lastRunning_{};
};

}  // namespace tamrel
