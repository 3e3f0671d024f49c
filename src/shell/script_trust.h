#pragma once
// Scripts from other players: before the first Start of a script whose
// content this computer has not yet trusted, the player is shown the lines
// that reach outside the game and chooses "Run" or "Cancel". A "Run" trusts
// that content: the SHA-256 of its text is kept in the settings file
// (section "Trust", key "Scripts"), so the same content never asks again;
// "AskBeforeRun=0" in that section turns the question off.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/outside_reach.h"
#include "engine/run_review.h"
#include "i18n/messages.h"
#include "shell/ini_file.h"

namespace tamrel {

// What the review window shows, in the interface language; UTF-8.
struct ReviewTexts {
    std::string caption, intro, run, cancel;
    std::vector<std::string> lines;  // one per outside-reaching line: "Line N: note"
};
ReviewTexts ReviewTextsFor(const std::vector<OutsideReach>& reach, const Messages& messages);

// The main thread reads, asks and trusts; script threads ask whether texts
// may run unasked (start_script, call), so the marks are behind a lock.
class ScriptTrust : public RunReview {
public:
    static constexpr size_t kMaxTrusted = 500;  // the oldest marks go first

    void read(const IniFile& ini);
    void write(IniFile& ini) const;

    // The lines to show before `lines` start; empty when the script reaches
    // nothing outside the game, is trusted already, or asking is off.
    std::vector<OutsideReach> toReview(const std::vector<std::string>& lines) const;
    void trust(const std::vector<std::string>& lines);
    // The same for every text a start can run (engine/start_texts.h): the
    // lines of each text that is not trusted, numbered as in its file.
    std::vector<OutsideReach> toReview(const std::vector<StartText>& texts) const;
    void trust(const std::vector<StartText>& texts);
    bool mayRunUnasked(const std::vector<StartText>& texts) const override { return toReview(texts).empty(); }

    bool asking() const;

private:
    bool trusted(const std::string& mark) const;  // with the lock held

    mutable std::mutex mutex_;
    bool asking_ = true;
    std::deque<std::string> trusted_;  // SHA-256 marks, oldest first
};

}  // namespace tamrel
