// Block commands: if/else, the loops, break and continue, goto and gosub.
//
// Each block line finds its partner (scanned from the stored lines, or as
// the compiled script remembers it) and then moves s.index. The run
// loop adds one after every handler, so setting s.index to k makes execution
// go on at line k + 1.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/block_scan.h"
#include "i18n/engine_texts.h"
#include "text/faults.h"
#include "engine/handlers.h"
#include "text/int_conv.h"
#include "engine/scan_thread.h"
#include "text/text1251.h"
#include "values/eval_condition.h"
#include "values/eval_expression.h"
#include "values/var_store.h"
#include "values/var_target.h"

namespace tamrel {
namespace {

[[noreturn]] void Fail(TScanThread& t, int message) { t.EndRunWithError(t.Msg(message)); }

void IfLine(TScanThread& t, LineState& s, bool negate) {
    // The end_if must exist even when the condition holds.
    const BlockMatch m = t.BlockForward(s.index, BlockKind::If);
    if (m.line < 0) Fail(t, msg::kNoEndIf);
    const bool holds = EvalCondition(t, s.line);
    if (t.StopFlag) return;
    if (holds != negate) return;  // the then-part follows
    s.index = m.lastElse >= 0 ? m.lastElse : m.line;
}

void WhileLine(TScanThread& t, LineState& s, bool negate) {
    const BlockMatch m = t.BlockForward(s.index, BlockKind::While);
    if (m.line < 0) Fail(t, msg::kNoEndWhile);
    const bool holds = EvalCondition(t, s.line);
    if (t.StopFlag) return;
    if (holds == negate) s.index = m.line;
}

// Reaches the label named by the rest of the line, or ends the run.
void JumpToLabel(TScanThread& t, LineState& s) {
    const int target = t.LabelLine(LowerLatin(t.Param(s, -1)));
    if (target < 0)
        t.EndRunWithError(t.Msg(msg::kLabelBefore) + Utf8From1251(t.Param(s, 1)) + t.Msg(msg::kLabelNotFound));
    s.index = target;
}

}  // namespace

void DoIf(TScanThread& t, LineState& s) { IfLine(t, s, false); }
void DoIfNot(TScanThread& t, LineState& s) { IfLine(t, s, true); }

// Reached at the end of a then-part: skip the else-part.
void DoElse(TScanThread& t, LineState& s) {
    const BlockMatch m = t.BlockForward(s.index, BlockKind::If);
    if (m.line < 0) Fail(t, msg::kNoEndIf);
    s.index = m.line;
}

void DoEndIf(TScanThread&, LineState&) {}

void DoWhile(TScanThread& t, LineState& s) { WhileLine(t, s, false); }
void DoWhileNot(TScanThread& t, LineState& s) { WhileLine(t, s, true); }

// Back to the line before the while, so that the while tests again.
void DoEndWhile(TScanThread& t, LineState& s) {
    const int opener = t.BlockBackForWhile(s.index);
    if (opener < 0) Fail(t, msg::kNoWhile);
    s.index = opener - 1;
}

// for #name start end [step]
void DoFor(TScanThread& t, LineState& s) {
    // A for loop left by goto keeps its frame: its line may not start again.
    for (const TForFrame& f : t.ForStack)
        if (f.forLine == s.index) Fail(t, msg::kForError);

    // The counter word is taken as written; the bounds are read from the
    // line with the rest substituted.
    const std::string counterWord = t.Param(s, 1);
    s.line = "for " + counterWord + " " + t.Param(s, -2);
    const std::string lowered = Lower1251(counterWord);
    if (lowered.size() < 2 || lowered[0] != '#') t.EndRunWithError(s.LinePrefix() + t.Msg(msg::kForCounterNotVariable));

    // The counter is named as set names a variable: "#i.1" is slot 1's #i.
    TForFrame frame;
    frame.counter = lowered.substr(1);
    frame.forLine = s.index;
    const VarTarget counter = ResolveVarTarget(t, frame.counter);
    const bool created = counter.slot->vars().findOrCreateNum(counter.name);
    if (created) t.VarGridDirty = true;
    const int32_t start = StrToInt(t.Param(s, 2));
    counter.slot->vars().setNum(counter.name, start);
    counter.slot->ReportVariable("#" + VarKey(counter.name), std::to_string(start), created);

    frame.step = TryStrToInt(t.Param(s, 4)).value_or(1);
    frame.end = StrToInt(t.Param(s, 3));
    const BlockMatch m = t.BlockForward(s.index, BlockKind::For);
    if (m.line < 0) Fail(t, msg::kNoEndFor);
    frame.endForLine = m.line;
    t.ForStack.push_back(std::move(frame));
}

// Works on the innermost for frame, whichever for this end_for closes.
void DoEndFor(TScanThread& t, LineState& s) {
    // An end_for with no for running (a stray line, or a jump into a loop
    // body) is a fault of the script.
    if (t.ForStack.empty()) throw EExternal("end_for without a running for");
    TForFrame& f = t.ForStack.back();
    const VarTarget counter = ResolveVarTarget(t, f.counter);
    const std::optional<int32_t> value = counter.slot->vars().num(counter.name);
    if (!value) {
        t.MessageText = s.LinePrefix() + t.Msg(msg::kForCounterUndefined);
        t.ShowMessageBox();
        return;
    }
    // The loop only counts upwards. The sum is taken wide so that a loop
    // running up to the largest integer still ends.
    const int64_t next = int64_t{*value} + f.step;
    if (next > f.end) {
        t.ForStack.pop_back();  // the counter keeps its last value
        return;
    }
    // `next` is at most `end` here; below the 32-bit range only with a
    // negative step, where it wraps round.
    const auto stored = static_cast<int32_t>(static_cast<uint32_t>(next));
    counter.slot->vars().setNum(counter.name, stored);
    counter.slot->ReportVariable("#" + VarKey(counter.name), std::to_string(stored), false);
    s.index = f.forLine;
}

// repeat count
void DoRepeat(TScanThread& t, LineState& s) {
    for (const TRepeatFrame& f : t.RepeatStack)
        if (f.repeatLine == s.index) Fail(t, msg::kRepeatError);

    // The count is computed once, when the repeat line runs.
    const std::string countText = t.Param(s, -1);
    s.line = "repeat " + countText;
    const EvalResult r = EvalExpression(countText);
    const int32_t count = StrToInt(r.result);
    if (r.code != 0)
        t.EndRunWithError(EvalErrorMessage(s.LinePrefix(), r));

    const BlockMatch m = t.BlockForward(s.index, BlockKind::Repeat);
    if (m.line < 0) Fail(t, msg::kNoEndRepeat);
    t.RepeatStack.push_back({s.index, m.line, count});
}

void DoEndRepeat(TScanThread& t, LineState& s) {
    auto& stack = t.RepeatStack;
    const auto f = std::find_if(stack.begin(), stack.end(),
                                [&](const TRepeatFrame& r) { return r.endRepeatLine == s.index; });
    if (f == stack.end()) Fail(t, msg::kEndRepeatError);
    if (f->remaining != INT32_MIN) --f->remaining;
    if (f->remaining > 0) {
        s.index = f->repeatLine;
        return;
    }
    // The innermost frame goes, which is the one found unless a goto has
    // left frames of other loops on the stack.
    stack.pop_back();
}

// Lets the loop's closing line run next: end_while tests again, end_for
// advances its counter, end_repeat counts down.
void DoContinue(TScanThread& t, LineState& s) {
    const BlockMatch m = t.BlockForward(s.index, BlockKind::AnyLoop);
    if (m.line < 0) Fail(t, msg::kNoEndCondition);
    s.index = m.line - 1;
}

// break [level]: leaves `level` enclosing loops and drops the for and repeat
// frames of the loops it leaves (while loops have none).
void DoBreak(TScanThread& t, LineState& s) {
    const int32_t level = TryStrToInt(t.Param(s, 1)).value_or(1);
    const BlockMatch m = t.BlockForward(s.index, BlockKind::AnyLoop, int64_t{level} - 1);
    if (m.line < 0) Fail(t, msg::kNoEndCondition);
    // The net counts are negative when loops are left; a positive count
    // (a break that stops on a loop's opening line) adds empty frames.
    auto resize = [&t](auto& stack, int change) {
        if (change == 0) return;
        const int64_t length = static_cast<int64_t>(stack.size()) + change;
        if (length < 0) Fail(t, msg::kNothingToBreak);
        stack.resize(static_cast<size_t>(length));
    };
    resize(t.RepeatStack, m.repeatNet);
    resize(t.ForStack, m.forNet);
    s.index = m.line;
}

void DoGoto(TScanThread& t, LineState& s) {
    const int origin = s.index;
    JumpToLabel(t, s);
    std::vector<std::string> copy;
    const std::vector<std::string>& lines = t.RunLines(copy);
    // Repeat loops left by the jump lose their frames; for frames stay, and
    // entering a loop body pushes nothing.
    const int balance = RepeatBalance(lines, origin, s.index);
    if (balance < 0) {
        const size_t drop = std::min(static_cast<size_t>(-static_cast<int64_t>(balance)), t.RepeatStack.size());
        t.RepeatStack.resize(t.RepeatStack.size() - drop);
    }
}

void DoGosub(TScanThread& t, LineState& s) {
    t.ReturnStack.push_back(s.index);
    JumpToLabel(t, s);
}

// Without a pending gosub the line does nothing.
void DoReturn(TScanThread& t, LineState& s) {
    if (t.ReturnStack.empty()) return;
    s.index = t.ReturnStack.back();
    t.ReturnStack.pop_back();
}

}  // namespace tamrel
