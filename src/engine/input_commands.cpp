// The keyboard, mouse and window commands: their parameters read from the
// line and handed to the client link.
#include "client/client_windows.h"
#include "client/keyboard.h"
#include "client/mouse.h"
#include "engine/handlers.h"
#include "engine/input_handlers.h"
#include "engine/scan_thread.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "values/set_command.h"

namespace tamrel {
namespace {

using client::MouseAction;

// The running script as the client link sees it.
class ThreadRun final : public client::ScriptRun {
public:
    // Adapts a script thread to client::ScriptRun, handing client calls the runtime's platform,
    // the thread's work window, its stop flag and its wait delay. It holds a reference, so it must
    // not outlive t.
    explicit ThreadRun(TScanThread& t) : t_(t) {}
    platform::Platform& platform() override { return t_.runtime().platform; }
    platform::WindowHandle workWindow() override { return t_.RunWorkWindow; }
    bool stopRequested() override { return t_.StopFlag; }
    void waitDelay(std::string_view text) override { t_.WaitDelay(text); }

private:
    TScanThread& t_;
};

// Parameter 3 equal to abs, in any letter case after Lower1251, selects absolute coordinates; any
// other word or none means not absolute.
bool IsAbs(TScanThread& t, LineState& s) { return Lower1251(t.Param(s, 3)) == "abs"; }

// Reads parameters first and first+1 as x and y. Drag calls it with 1 and 3, so drag 10 20 30 40 5
// gives from (10,20), to (30,40), with amount 5.
platform::Point PointParams(TScanThread& t, LineState& s, int first) {
    const int32_t x = StrToInt(t.Param(s, first));
    const int32_t y = StrToInt(t.Param(s, first + 1));
    return {x, y};
}

// One template serves all sixteen click handlers, with the mouse action as a compile-time
// argument.
template <MouseAction A>
void Click(TScanThread& t, LineState& s) {
    const platform::Point p = PointParams(t, s, 1);
    const bool absolute = IsAbs(t, s);
    ThreadRun run(t);
    // Carries the line's click delay and saved cursor into MouseClick.
    client::MouseRunState state{s.mouseClicksDelay, s.SavedCursor};
    client::MouseClick(run, t.RunWorkWindow, A, client::PositionWord(p.x, p.y), absolute, state,
                       t.runtime().options.moveMouseBack);
    // Only Left, Right, DoubleLeft and DoubleRight reset s.SavedCursor after the click. Every
    // other action, the K ones included, leaves it unchanged here.
    if constexpr (A == MouseAction::Left || A == MouseAction::Right || A == MouseAction::DoubleLeft ||
                  A == MouseAction::DoubleRight)
        s.SavedCursor = {};
}

}  // namespace

// Send, say and sendex each read one text with index -1 and pass it to the matching client call;
// none of them reads numbered parameters.
void DoSend(TScanThread& t, LineState& s) {
    ThreadRun run(t);
    client::SendCommand(run, t.Param(s, -1));
}

void DoSay(TScanThread& t, LineState& s) {
    ThreadRun run(t);
    client::SayCommand(run, t.Param(s, -1));
}

void DoSendEx(TScanThread& t, LineState& s) {
    ThreadRun run(t);
    client::SendExCommand(run, t.Param(s, -1));
}

void DoLeft(TScanThread& t, LineState& s) { Click<MouseAction::Left>(t, s); }
void DoRight(TScanThread& t, LineState& s) { Click<MouseAction::Right>(t, s); }
void DoDoubleLeft(TScanThread& t, LineState& s) { Click<MouseAction::DoubleLeft>(t, s); }
void DoDoubleRight(TScanThread& t, LineState& s) { Click<MouseAction::DoubleRight>(t, s); }
void DoLeftDown(TScanThread& t, LineState& s) { Click<MouseAction::LeftDown>(t, s); }
void DoLeftUp(TScanThread& t, LineState& s) { Click<MouseAction::LeftUp>(t, s); }
void DoRightDown(TScanThread& t, LineState& s) { Click<MouseAction::RightDown>(t, s); }
void DoRightUp(TScanThread& t, LineState& s) { Click<MouseAction::RightUp>(t, s); }
void DoKLeft(TScanThread& t, LineState& s) { Click<MouseAction::KLeft>(t, s); }
void DoKRight(TScanThread& t, LineState& s) { Click<MouseAction::KRight>(t, s); }
void DoDoubleKLeft(TScanThread& t, LineState& s) { Click<MouseAction::DoubleKLeft>(t, s); }
void DoDoubleKRight(TScanThread& t, LineState& s) { Click<MouseAction::DoubleKRight>(t, s); }
void DoKLeftDown(TScanThread& t, LineState& s) { Click<MouseAction::KLeftDown>(t, s); }
void DoKLeftUp(TScanThread& t, LineState& s) { Click<MouseAction::KLeftUp>(t, s); }
void DoKRightDown(TScanThread& t, LineState& s) { Click<MouseAction::KRightDown>(t, s); }
void DoKRightUp(TScanThread& t, LineState& s) { Click<MouseAction::KRightUp>(t, s); }

void DoMove(TScanThread& t, LineState& s) {
    const platform::Point to = PointParams(t, s, 1);
    ThreadRun run(t);
    client::MouseRunState state{s.mouseClicksDelay, s.SavedCursor};
    // IsAbs reads parameter 3 here as it does for clicks, after the two coordinates.
    client::MoveCommand(run, to, IsAbs(t, s), state);
    // Unlike clicks, a move copies state.savedCursor back, so whatever MoveCommand records there
    // persists into s.SavedCursor for later lines.
    s.SavedCursor = state.savedCursor;
}

void DoDrag(TScanThread& t, LineState& s) {
    const platform::Point from = PointParams(t, s, 1);
    const platform::Point to = PointParams(t, s, 3);
    // The amount stays text and is passed as read.
    const std::string amount = t.Param(s, 5);
    ThreadRun run(t);
    auto& options = t.runtime().options;
    // Both waits are read from the shared options at every drag, so an edit in the main window
    // applies from the next drag.
    client::DragCommand(run, from, to, amount, options.dragWaitAfterLift.get(), options.dragWaitAfterAmount.get());
}

void DoSetOrWindowPos(TScanThread& t, LineState& s) {
    // The test looks at the raw line text. Every form other than set windowpos goes to DoSet
    // unchanged.
    if (!IsWindowPosSet(s.line)) {
        DoSet(t, s);
        return;
    }
    // Parameters 2 to 6 go to SetWindowPos together with the thread's work window; parameter 1 is
    // not passed.
    client::SetWindowPos(t.runtime().platform.windows(), t.RunWorkWindow, t.Param(s, 2), t.Param(s, 3), t.Param(s, 4),
                         t.Param(s, 5), t.Param(s, 6));
}

}  // namespace tamrel
