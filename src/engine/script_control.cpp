// Commands by which a script controls its own run and other slots: they set
// flags and wake threads; the addressed threads act on them at their next
// line start or wait.
#include <memory>
#include <string>
#include <vector>

#include "engine/binding.h"
#include "engine/handlers.h"
#include "engine/run_review.h"
#include "engine/scan_thread.h"
#include "i18n/language_texts.h"
#include "i18n/engine_texts.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

using Slots = std::vector<std::shared_ptr<TScanThread>>;

// Word 1 of the line rewritten as the command word and its substituted rest,
// lowered.
std::string SlotWord(TScanThread& t, LineState& s) {
    return Lower1251(SplitWord(s.word + " " + t.Param(s, -1), 1));
}

// The slots a word addresses: "all", "allex" (every slot but the caller's
// own) where allowed, or one slot number; a number outside 0..99 or of a slot
// without a thread addresses nothing. Any other word is a conversion fault.
Slots Addressed(TScanThread& t, const std::string& word, bool allowAllEx) {
    Slots slots;
    const auto& table = t.runtime().ScanThreads;
    if (word == "all" || (allowAllEx && word == "allex")) {
        for (int n = 0; n < kSlotCount; ++n)
            if (auto slot = table.at(n); slot && !(word == "allex" && slot.get() == &t)) slots.push_back(slot);
        return slots;
    }
    if (auto slot = table.at(StrToInt(word))) slots.push_back(slot);
    return slots;
}

}  // namespace

void DoEndScript(TScanThread& t, LineState&) {
    t.Paused = false;
    t.Running = false;
    t.StopFlag = true;
}

// pause_script [number | all | allex]
void DoPauseScript(TScanThread& t, LineState& s) {
    auto& ui = t.runtime().ui;
    const std::string word = SlotWord(t, s);
    if (word.empty()) {
        t.Paused = true;
        if (t.Shown) ui.showPauseDown(t);
        return;
    }
    for (const auto& slot : Addressed(t, word, true)) {
        if (slot->Paused) continue;
        slot->Pause();
        if (slot->Shown) ui.showPauseDown(*slot);
    }
}

// resume_script number | all
void DoResumeScript(TScanThread& t, LineState& s) {
    auto& ui = t.runtime().ui;
    for (const auto& slot : Addressed(t, SlotWord(t, s), false)) {
        if (!slot->Paused) continue;
        slot->ResumeFromPause();
        if (slot->Shown) ui.showPauseUp(*slot);
    }
}

// stop_script [number | all | allex]
void DoStopScript(TScanThread& t, LineState& s) {
    auto& ui = t.runtime().ui;
    const std::string word = SlotWord(t, s);
    const Slots slots = word.empty() ? Slots{t.shared_from_this()} : Addressed(t, word, true);
    for (const auto& slot : slots) {
        slot->Stop();
        if (slot->Shown) ui.showStopped(*slot);
    }
}

// start_script number
void DoStartScript(TScanThread& t, LineState& s) {
    const int number = StrToInt(SlotWord(t, s));
    auto slot = t.runtime().ScanThreads.at(number);
    // A script that has been stopped starts nothing: two stopped scripts
    // starting each other would each wait for the other's run to return.
    if (!slot || slot.get() == &t || t.StopFlag) return;
    auto& ui = t.runtime().ui;
    if (slot->Shown) ui.showStarted(*slot);
    const bool alive = slot->everStarted() && !slot->hasEnded() && !slot->StopFlag;
    if (alive && slot->Paused) slot->ResumeFromPause();
    if (alive && slot->Running) return;
    // A start by a script is not shown the review: it starts only what the
    // player has reviewed already, and says so otherwise.
    if (const RunReview* review = t.runtime().review) {
        auto procedures = t.runtime().ScanThreads.at(kProceduresSlot);
        const auto texts =
            TextsAStartCanRun(slot->lines(), procedures ? procedures->lines() : std::vector<std::string>{});
        if (!review->mayRunUnasked(texts)) {
            t.StopWithError(t.Msg(ui::kStartNotReviewed) + std::to_string(number) + t.Msg(ui::kStartNotReviewedEnd));
            return;
        }
    }
    if (!slot->WorkWindow && !BindFirstClientWindow(*slot)) {
        t.MessageText = t.Msg(msg::kNoWorkWindow) + " (" + std::to_string(number) + ")";
        ui.showNotice(t, t.MessageText);
    }
    // A run that was told to stop is waited for before the new one starts.
    if (slot->Start(slot->lines(), slot->lineDelay()) && slot->Shown) ui.showStarted(*slot);
}

}  // namespace tamrel
