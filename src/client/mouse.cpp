/*
 * Turns a script's click, move and drag commands into input for a client. Window-relative actions
 * are messages sent through a ClientMessenger at one client-area position, each step preceded by a
 * set-cursor message naming it. K-actions are system-wide button events that land wherever the
 * real cursor is. MouseClick first turns an absolute screen position into the window under it and
 * that window's client coordinates, then Deliver picks the sequence. HoldButton paces each down
 * and up by the run's clicksDelay and returns early when the script is stopped.
 */
#include "client/mouse.h"

#include <thread>

#include "text/text1251.h"

namespace tamrel::client {
namespace {

// Flags of the system's mouse events.
constexpr uint32_t kLeftDownEvent = 0x0002, kLeftUpEvent = 0x0004;
// Flags passed to the system mouse-event call by the k-actions, which carry no coordinates.
constexpr uint32_t kRightDownEvent = 0x0008, kRightUpEvent = 0x0010;

// wParam of a down message, naming the button held; up messages carry 0 because no button is held
// after them.
constexpr uintptr_t kLeftButtonFlag = 1, kRightButtonFlag = 2;

class MessageClick {
public:
    MessageClick(ScriptRun& run, platform::WindowHandle window, uint32_t position, int holdMs)
        : run_(run), to_(run, window), p_(static_cast<intptr_t>(position)), holdMs_(holdMs) {}

    // The set-cursor message names the window itself as wParam, and its lParam carries the message
    // that follows in its high word.
    void setCursor(uint32_t forMessage) {
        to_.send(kSetCursorMessage, to_.window(), SetCursorLParam(forMessage));
    }
    void message(uint32_t msg, uintptr_t wParam) { to_.send(msg, wParam, p_); }
    void hold() { HoldButton(run_, holdMs_); }

    void left() {
        setCursor(kMouseMoveMessage);
        message(kMouseMoveMessage, 0);
        setCursor(kLeftDownMessage);
        message(kLeftDownMessage, kLeftButtonFlag);
        hold();
        message(kLeftUpMessage, 0);
    }

    // Unlike left, a move carrying the right-button flag goes between the hold and the up, with
    // its own set-cursor.
    void right() {
        setCursor(kMouseMoveMessage);
        message(kMouseMoveMessage, 0);
        setCursor(kRightDownMessage);
        message(kRightDownMessage, kRightButtonFlag);
        hold();
        setCursor(kMouseMoveMessage);
        message(kMouseMoveMessage, kRightButtonFlag);
        setCursor(kRightUpMessage);
        message(kRightUpMessage, 0);
    }

    // The right click of a double click carries no move between down and up.
    void rightOfDouble() {
        setCursor(kMouseMoveMessage);
        message(kMouseMoveMessage, 0);
        setCursor(kRightDownMessage);
        message(kRightDownMessage, kRightButtonFlag);
        hold();
        setCursor(kRightUpMessage);
        message(kRightUpMessage, 0);
    }

private:
    ScriptRun& run_;
    ClientMessenger to_;
    // The same position word is the lParam of every step of the sequence.
    const intptr_t p_;
    const int holdMs_;
};

// A double click is down, hold, up, hold, down, hold, up: the wait before a second down keeps the
// two clicks apart.
void SystemButtons(ScriptRun& run, int holdMs, uint32_t down, uint32_t up, int clicks) {
    auto& input = run.platform().input();
    for (int i = 0; i < clicks; ++i) {
        if (i > 0) HoldButton(run, holdMs);
        input.mouseEvent(down, 0, 0, 0);
        HoldButton(run, holdMs);
        input.mouseEvent(up, 0, 0, 0);
    }
}

// The plain single down or up actions send only that message with wParam 0, without set-cursor or
// hold.
void Deliver(ScriptRun& run, platform::WindowHandle window, MouseAction action, uint32_t position, int holdMs) {
    auto& input = run.platform().input();
    MessageClick click(run, window, position, holdMs);
    switch (action) {
        case MouseAction::Left: click.left(); break;
        case MouseAction::Right: click.right(); break;
        case MouseAction::DoubleLeft: click.left(); click.left(); break;
        case MouseAction::DoubleRight: click.rightOfDouble(); click.rightOfDouble(); break;
        case MouseAction::LeftDown: click.message(kLeftDownMessage, 0); break;
        case MouseAction::LeftUp: click.message(kLeftUpMessage, 0); break;
        case MouseAction::RightDown: click.message(kRightDownMessage, 0); break;
        case MouseAction::RightUp: click.message(kRightUpMessage, 0); break;
        case MouseAction::KLeft: SystemButtons(run, holdMs, kLeftDownEvent, kLeftUpEvent, 1); break;
        case MouseAction::KRight: SystemButtons(run, holdMs, kRightDownEvent, kRightUpEvent, 1); break;
        case MouseAction::DoubleKLeft: SystemButtons(run, holdMs, kLeftDownEvent, kLeftUpEvent, 2); break;
        case MouseAction::DoubleKRight: SystemButtons(run, holdMs, kRightDownEvent, kRightUpEvent, 2); break;
        case MouseAction::KLeftDown: input.mouseEvent(kLeftDownEvent, 0, 0, 0); break;
        case MouseAction::KLeftUp: input.mouseEvent(kLeftUpEvent, 0, 0, 0); break;
        case MouseAction::KRightDown: input.mouseEvent(kRightDownEvent, 0, 0, 0); break;
        case MouseAction::KRightUp: input.mouseEvent(kRightUpEvent, 0, 0, 0); break;
    }
}

}  // namespace

// The stop check comes before the first yield, and a negative delay counts as 0, so the loop runs
// once. Unsigned subtraction survives tick wrap: start 0xFFFFFFF0 and now 0x10 give 0x20, 32 ms.
void HoldButton(ScriptRun& run, int delayMs) {
    auto& clock = run.platform().clock();
    const uint32_t start = clock.tickCount();
    do {
        if (run.stopRequested()) return;
        std::this_thread::yield();
    } while (clock.tickCount() - start < static_cast<uint32_t>(std::max(delayMs, 0)));
}

// PointOfWord sign-extends each half, so 0xFFFF in either half is -1, a point left of or above the
// primary screen.
void MouseClick(ScriptRun& run, platform::WindowHandle window, MouseAction action, uint32_t position, bool absolute,
                const MouseRunState& state, bool moveMouseBack) {
    auto& windows = run.platform().windows();
    if (absolute) {
        const platform::Point screen = PointOfWord(position);
        run.platform().input().setCursorPos(screen);
        window = windows.windowFromPoint(screen);
        const platform::Point client = windows.screenToClient(window, screen);
        position = PositionWord(client.x, client.y);
    }
    Deliver(run, window, action, position, state.clicksDelay);
    // (0, 0) means no saved point, so a cursor saved exactly at the screen's top-left corner is
    // never put back.
    if (!absolute && moveMouseBack && state.savedCursor != platform::Point{})
        run.platform().input().setCursorPos(state.savedCursor);
}

void MoveCommand(ScriptRun& run, platform::Point to, bool absolute, MouseRunState& state) {
    auto& input = run.platform().input();
    // Saved before the move, for MouseClick's move-back.
    state.savedCursor = input.cursorPos();
    if (!absolute) to = run.platform().windows().clientToScreen(run.workWindow(), to);
    input.setCursorPos(to);
}

void DragCommand(ScriptRun& run, platform::Point from, platform::Point to, std::string_view amount,
                 std::string_view liftDelay, std::string_view enterDelay) {
    ClientMessenger window(run, run.workWindow());
    const auto f = static_cast<intptr_t>(PositionWord(from.x, from.y));
    const auto t = static_cast<intptr_t>(PositionWord(to.x, to.y));
    // Posted, not sent: the messages queue without waiting for the client, so run.waitDelay does
    // the pacing.
    window.post(kSetCursorMessage, window.window(), SetCursorLParam(kLeftDownMessage));
    window.post(kLeftDownMessage, kLeftButtonFlag, f);
    run.waitDelay(liftDelay);
    window.post(kMouseMoveMessage, kLeftButtonFlag, t);
    run.waitDelay(liftDelay);
    // Lower-cased so "ALL" counts as "all". An amount "25" posts '2', '5', then 13; "all" posts
    // only 13; an empty amount posts nothing.
    const std::string a = Lower1251(amount);
    if (!a.empty() && a != "all")
        for (const char c : a) window.post(kCharMessage, static_cast<uint8_t>(c), 0);
    if (!a.empty()) window.post(kCharMessage, 13, 0);
    run.waitDelay(enterDelay);
    window.post(kLeftUpMessage, 0, t);
}

}  // namespace tamrel::client
