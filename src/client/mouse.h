#pragma once
// Clicks to a client: mouse messages to a window at a client-area position
// (the plain commands, drag), or system-wide button presses wherever the
// cursor is (the k-commands); and the real cursor moved and put back.
#include <cstdint>
#include <string_view>

#include "client/client_messages.h"
#include "client/script_run.h"

namespace tamrel::client {

// The click operation's action codes.
enum class MouseAction : int {
    Left = 1, Right = 2, DoubleLeft = 11, DoubleRight = 22,
    LeftDown = 30, LeftUp = 40, RightDown = 33, RightUp = 34,
    KLeft = 110, KRight = 101, DoubleKLeft = 120, DoubleKRight = 102,
    KLeftDown = 111, KLeftUp = 112, KRightDown = 121, KRightUp = 122,
};

// x in the low 16 bits, y in the high 16 bits, as a mouse message carries them.
constexpr uint32_t PositionWord(int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x) & 0xFFFFu) | (static_cast<uint32_t>(y) << 16);
}
constexpr platform::Point PointOfWord(uint32_t word) {
    return {static_cast<int16_t>(word & 0xFFFF), static_cast<int16_t>(word >> 16)};
}

// The lParam of the set-cursor message that precedes mouse message `m`.
constexpr intptr_t SetCursorLParam(uint32_t m) { return static_cast<intptr_t>(1u | (m << 16)); }

// What the run keeps for its mouse commands.
struct MouseRunState {
    int clicksDelay = 0;          // ms between a button's down and up
    platform::Point savedCursor;  // (0, 0) = none
};

// Holds a button: polls the tick count, yielding, until `delayMs` has
// passed or the script is stopped.
void HoldButton(ScriptRun& run, int delayMs);

// Delivers an action at `position` (client coordinates of `window`, or
// screen coordinates when `absolute`: the click then goes to the window
// found there). After a window-relative action the cursor goes back to the
// saved point when `moveMouseBack` is on and one is saved.
void MouseClick(ScriptRun& run, platform::WindowHandle window, MouseAction action, uint32_t position, bool absolute,
                const MouseRunState& state, bool moveMouseBack);

// The move command: saves the cursor, then moves it to (x, y) in the work
// window's client area (screen coordinates when `absolute`).
void MoveCommand(ScriptRun& run, platform::Point to, bool absolute, MouseRunState& state);

// The drag command: posted messages, waiting `liftDelay` after the press and
// after the move, typing `amount` (nothing for "all") and Enter when an
// amount is given, then `enterDelay` before the release.
void DragCommand(ScriptRun& run, platform::Point from, platform::Point to, std::string_view amount,
                 std::string_view liftDelay, std::string_view enterDelay);

}  // namespace tamrel::client
