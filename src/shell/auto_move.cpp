/*
 * Turns one auto-move point's settings into a drag posted to the client window under the pointer:
 * set-cursor, button down at the source, a move to the destination, the typed count and Enter,
 * then button up. run checks busy_, both delays and the window before it posts anything. busy_ is
 * set only after those checks pass and is cleared before Moved is returned, so a run that arrives
 * during one of the waits gets Busy.
 */
#include "shell/auto_move.h"

#include "client/client_messages.h"
#include "client/mouse.h"
#include "text/int_conv.h"

namespace tamrel {
namespace {

// Sent as the move's button state so the client sees the left button held during the drag.
constexpr uintptr_t kLeftButtonFlag = 1;  // MK_LBUTTON
constexpr uintptr_t kEnter = 13;

// A delay field: a number of milliseconds, 0 and above.
std::optional<int> DelayOf(std::string_view text) {
    const std::optional<int32_t> ms = TryStrToInt(text);
    // Text that does not read as a number, or a negative value, gives no value, which run reports
    // as BadDelay.
    if (!ms || *ms < 0) return std::nullopt;
    return *ms;
}

}  // namespace

std::optional<platform::Point> ParseMovePoint(std::string_view caption) {
    const size_t comma = caption.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = TryStrToInt(caption.substr(0, comma));
    const auto y = TryStrToInt(caption.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return platform::Point{*x, *y};
}

std::string MovePointCaption(platform::Point p) { return std::to_string(p.x) + ", " + std::to_string(p.y); }

// Point 1 keeps the bare key and other points append their number, e.g. 2 gives "Coords2".
std::string MovePointKey(int point) { return point == 1 ? "Coords" : "Coords" + std::to_string(point); }

AutoMoveSettings AutoMoveSettingsFrom(const SettingsModel& settings, int point) {
    AutoMoveSettings s;
    const std::string n = std::to_string(point);
    s.target = ParseMovePoint(settings.text("Auto_Move", MovePointKey(point))).value_or(platform::Point{300, 240});
    // Count and swap keys carry the number even for point 1 ("MoveCount1", "StoD1"), unlike the
    // caption key.
    s.count = settings.integer("Auto_Move", "MoveCount" + n);
    s.swap = settings.boolean("Auto_Move", "StoD" + n);
    s.moveMouse = settings.get(key::MoveMouse);
    s.pickDelay = settings.get(key::DragWaitAfterLift);
    s.enterDelay = settings.get(key::DragWaitAfterAmount);
    return s;
}

std::optional<platform::Point> AutoMove::pointUnderCursor() {
    platform::Windows& windows = platform_.windows();
    const platform::Point cursor = platform_.input().cursorPos();
    const platform::WindowHandle under = windows.windowFromPoint(cursor);
    if (!under) return std::nullopt;
    return windows.screenToClient(under, cursor);
}

AutoMove::Result AutoMove::run(const AutoMoveSettings& s) {
    if (busy_) return Result::Busy;
    // Both delays are checked before anything is posted, so a bad stored value never leaves a
    // button down in the client.
    const std::optional<int> pickDelay = DelayOf(s.pickDelay), enterDelay = DelayOf(s.enterDelay);
    if (!pickDelay || !enterDelay) return Result::BadDelay;
    platform::Windows& windows = platform_.windows();
    platform::Input& input = platform_.input();
    const platform::Point cursor = input.cursorPos();
    const platform::WindowHandle w = windows.windowFromPoint(cursor);
    if (!w) return Result::NoWindow;

    busy_ = true;
    // from is the pointer's place in client coordinates, so with swap the drag starts at the
    // stored target and ends under the pointer.
    platform::Point from = windows.screenToClient(w, cursor), to = s.target;
    if (s.swap) std::swap(from, to);
    // The real cursor moves only for a plain drag, because with swap the destination is already
    // under the pointer.
    const bool cursorFollows = s.moveMouse && !s.swap;
    using client::PositionWord;
    windows.postMessage(w, client::kSetCursorMessage, w, static_cast<intptr_t>(client::kLeftDownMessage << 16));
    windows.postMessage(w, client::kLeftDownMessage, 0, static_cast<intptr_t>(PositionWord(from.x, from.y)));
    // Without cursor movement the pickup delay is waited twice, once here before the move and once
    // after it.
    if (!s.moveMouse) wait_(*pickDelay);
    windows.postMessage(w, client::kMouseMoveMessage, kLeftButtonFlag, static_cast<intptr_t>(PositionWord(to.x, to.y)));
    if (cursorFollows) input.setCursorPos(windows.clientToScreen(w, to));
    wait_(*pickDelay);
    // A count of 0 types nothing; 25 posts '2' then '5' as character messages before Enter.
    if (s.count != 0)
        for (char digit : std::to_string(s.count))
            windows.postMessage(w, client::kCharMessage, static_cast<uint8_t>(digit), 0);
    windows.postMessage(w, client::kCharMessage, kEnter, 0);
    wait_(*enterDelay);
    windows.postMessage(w, client::kLeftUpMessage, 0, static_cast<intptr_t>(PositionWord(to.x, to.y)));
    if (cursorFollows) input.setCursorPos(cursor);
    busy_ = false;
    return Result::Moved;
}

}  // namespace tamrel
