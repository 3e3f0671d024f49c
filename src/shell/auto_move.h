#pragma once
// Auto-move: drags an item from under the mouse pointer to one of three
// target points of the client window under the pointer, types the count
// the client asks for and drops it. One move at a time: a move asked for
// while one runs (its waits pump messages, so hotkeys still arrive) is
// ignored.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/settings_schema.h"

namespace tamrel {

inline constexpr int kAutoMovePoints = 3;

// "x, y" as the point buttons show it; no value for any other text.
std::optional<platform::Point> ParseMovePoint(std::string_view caption);
std::string MovePointCaption(platform::Point p);

// What one move is set to.
struct AutoMoveSettings {
    platform::Point target{300, 240};  // client coordinates
    int count = 0;                     // 0: all (nothing typed)
    bool swap = false;                 // the target is picked up, the pointer's place receives
    bool moveMouse = false;            // the real cursor follows the item
    std::string pickDelay = "350";     // ms after picking up
    std::string enterDelay = "0";      // ms after the count
};

// Point n (1 to 3) of section "Auto_Move": its target, count and swap box,
// with the shared options. A stored point that does not read falls back to
// "300, 240".
AutoMoveSettings AutoMoveSettingsFrom(const SettingsModel& settings, int point);
// The key of point n's caption: "Coords", "Coords2", "Coords3".
std::string MovePointKey(int point);

class AutoMove {
public:
    // Waits `ms` while the window keeps answering.
    using Wait = std::function<void(int ms)>;
    AutoMove(platform::Platform& platform, Wait wait) : platform_(platform), wait_(std::move(wait)) {}

    enum class Result { Moved, Busy, NoWindow, BadDelay };
    // Drags from the pointer to the target (or back with swap) in the window
    // under the pointer.
    Result run(const AutoMoveSettings& s);
    bool busy() const { return busy_; }

    // The pointer's place in client coordinates of the window under it, the
    // new target of a point; no value when no window is there.
    std::optional<platform::Point> pointUnderCursor();

private:
    platform::Platform& platform_;
    Wait wait_;
    bool busy_ = false;
};

}  // namespace tamrel
