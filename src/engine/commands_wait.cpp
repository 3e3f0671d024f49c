// wait and waitfortarget: the two commands that hold a script for a time.
#include <string>

#include "engine/handlers.h"
#include "engine/scan_thread.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "values/reserved_words.h"

namespace tamrel {
namespace {

constexpr int32_t kDefaultTargetWaitMs = 10000;

// The time of a waitfortarget line: milliseconds, or a number followed by
// s, m or h; anything else gives the default of 10 seconds.
int32_t TargetWaitSpan(const std::string& text) {
    if (auto ms = TryStrToInt(text)) return *ms;
    if (text.empty()) return kDefaultTargetWaitMs;
    uint32_t multiplier = 0;
    switch (LowerChar1251(text.back())) {
        case 's': multiplier = 1000; break;
        case 'm': multiplier = 60000; break;
        case 'h': multiplier = 3600000; break;
        default: return kDefaultTargetWaitMs;
    }
    const auto count = TryStrToInt(std::string_view(text).substr(0, text.size() - 1));
    if (!count) return kDefaultTargetWaitMs;
    return static_cast<int32_t>(static_cast<uint32_t>(*count) * multiplier);  // 32-bit, as the tick counter
}

// The client's target value; `previous` when it cannot be read.
int64_t ReadTarget(TScanThread& t, int64_t previous) {
    ClientValues* client = t.runtime().clientValues;
    if (!client || !t.RunClientProcess) return previous;
    const auto text = client->read(Reserved::Target, 0, t.RunClientProcess, t.ClientVersion, nullptr);
    if (!text) return previous;
    return TryStrToInt64(*text).value_or(previous);
}

}  // namespace

// wait time: skipped while the slot is shown in step mode.
void DoWait(TScanThread& t, LineState& s) {
    if (t.Shown && t.StepMode) return;
    t.WaitDelay(SplitWord(t.Param(s, -1), 0));
}

// waitfortarget [time]: until the client shows a target cursor or the time
// is up. A stop of the script ends the wait as well.
void DoWaitForTarget(TScanThread& t, LineState& s) {
    auto& clock = t.runtime().platform.clock();
    const uint32_t start = clock.tickCount();
    const uint32_t deadline = start + static_cast<uint32_t>(TargetWaitSpan(t.Param(s, -1)));
    int64_t target = 0;
    for (;;) {
        t.SleepMs(1);
        if (t.StopFlag) return;
        target = ReadTarget(t, target);
        if (target != 0 || static_cast<int32_t>(clock.tickCount() - deadline) >= 0) return;
    }
}

}  // namespace tamrel
