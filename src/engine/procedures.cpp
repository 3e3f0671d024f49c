// Procedures: call runs a named procedure on a thread of its own while the
// caller waits; proc and end_proc mark its body.
#include <memory>
#include <string>

#include "engine/handlers.h"
#include "engine/procedure_text.h"
#include "engine/run_review.h"
#include "engine/scan_thread.h"
#include "i18n/language_texts.h"
#include "i18n/engine_texts.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

// A safety net only: every change the caller waits for wakes it (a wake
// that comes before the sleep is kept), so it does not poll.
constexpr uint32_t kCallWaitMs = 60000;

// The caller's wait: until the procedure stops, ends or pauses itself, or
// the caller is stopped. A pause of the caller is passed on to the procedure.
void AwaitProcedure(TScanThread& caller, TScanThread& proc) {
    for (;;) {
        if (proc.StopFlag || proc.Paused || proc.hasEnded() || caller.StopFlag) return;
        if (caller.Paused) {
            proc.Pause();
            caller.ParkUntilResumed();
            proc.ResumeFromPause();
            continue;
        }
        caller.SleepMs(kCallWaitMs);
    }
}

}  // namespace

// call name
void DoCall(TScanThread& t, LineState& s) {
    const std::string name = LowerLatin(SplitWord("call " + t.Param(s, -1), 1));
    const std::string shownName = Utf8From1251(name);

    // The script's own procedure first, then the procedures slot's.
    std::vector<std::string> body;
    std::string delay;
    std::vector<std::string> copy;
    const ProcedureText own = FindProcedure(t.RunLines(copy), name);
    if (own.nestedProcLine >= 0) {
        t.StopWithError(t.Msg(msg::kEndOfProcedure) + shownName + t.Msg(msg::kNotFoundInScript));
        return;
    }
    if (own.complete) {
        body = own.body;
        delay = t.lineDelay();
    } else if (auto procedures = t.runtime().ScanThreads.at(kProceduresSlot)) {
        const ProcedureText shared = FindProcedure(procedures->lines(), name);
        if (shared.nestedProcLine >= 0) {
            t.StopWithError(t.Msg(msg::kEndOfProcedure) + shownName + t.Msg(msg::kNotFoundInProcedures));
            return;
        }
        if (shared.complete) {
            // The procedures file may have changed since the caller's start
            // was reviewed: a procedure reaching outside the game runs only
            // when the player has reviewed it.
            const RunReview* review = t.runtime().review;
            if (review && !review->mayRunUnasked({ProcedureStartText(shared.procLine, shared.body)}) &&
                !review->mayRunUnasked({StartText{true, 1, procedures->lines()}})) {
                t.StopWithError(t.Msg(ui::kCallNotReviewed) + shownName + t.Msg(ui::kCallNotReviewedEnd));
                return;
            }
            body = shared.body;
            delay = procedures->lineDelay();
        }
    }
    if (body.empty()) {
        t.StopWithError(t.Msg(msg::kEndOfProcedure) + shownName + t.Msg(msg::kNotFound));
        return;
    }

    auto proc = std::make_shared<TScanThread>(t.runtime(), t.slot());
    proc->IsProcedure = true;
    proc->WorkWindow = t.WorkWindow.load();
    proc->ClientProcess = t.ClientProcess.load();
    proc->WaitingCaller = &t;
    s.ActiveProcedure = proc.get();
    if (proc->Start(std::move(body), std::move(delay))) AwaitProcedure(t, *proc);
    // The call is over: end the procedure's run and wait until it returned.
    proc->Stop();
    proc->Join();
    s.ActiveProcedure = nullptr;
}

// proc name, reached by the script's own run: skip the body.
void DoProc(TScanThread& t, LineState& s) {
    std::vector<std::string> copy;
    const int end = FindEndProc(t.RunLines(copy), s.index);
    if (end < 0) t.EndRunWithError(t.Msg(msg::kEndOfProcedure) + Utf8From1251(t.Param(s, 1)) + t.Msg(msg::kNotFound));
    s.index = end;
}

// Ends a procedure; reached in a slot's own run it ends the script.
void DoEndProc(TScanThread& t, LineState&) { t.StopFlag = true; }

}  // namespace tamrel
