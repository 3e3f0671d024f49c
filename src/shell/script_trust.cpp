#include "shell/script_trust.h"

#include <algorithm>

#include "i18n/language_texts.h"
#include "shell/sha256.h"
#include "text/line_parsing.h"

namespace tamrel {
namespace {

constexpr char kSection[] = "Trust";
constexpr size_t kMarkLength = 64;

std::string MarkOf(const std::vector<std::string>& lines) { return Sha256Hex(JoinScriptText(lines)); }

bool IsMark(const std::string& word) {
    return word.size() == kMarkLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

ReviewTexts ReviewTextsFor(const std::vector<OutsideReach>& reach, const Messages& messages) {
    ReviewTexts t;
    t.caption = "Tamrel";
    t.intro = messages.text(ui::kReviewIntro);
    t.run = messages.text(ui::kReviewRun);
    t.cancel = messages.text(ui::kReviewCancel);
    const std::string line = messages.text(ui::kReviewLine);
    for (const auto& r : reach)
        t.lines.push_back(line + std::to_string(r.line) + ": " +
                          (r.text ? messages.text(r.text) + r.subject : r.note));
    return t;
}

void ScriptTrust::read(const IniFile& ini) {
    // A value that is not "0" keeps the question on: it is the safe side.
    asking_ = ini.value(kSection, "AskBeforeRun").value_or("1") != "0";
    trusted_.clear();
    const std::string marks = ini.value(kSection, "Scripts").value_or("");
    size_t from = 0;
    while (from < marks.size() && trusted_.size() < kMaxTrusted) {
        const size_t end = std::min(marks.find(',', from), marks.size());
        std::string word = marks.substr(from, end - from);
        if (IsMark(word)) trusted_.push_back(std::move(word));  // anything else is no mark
        from = end + 1;
    }
}

void ScriptTrust::write(IniFile& ini) const {
    std::string marks;
    for (const auto& mark : trusted_) marks += (marks.empty() ? "" : ",") + mark;
    ini.writeString(kSection, "AskBeforeRun", asking_ ? "1" : "0");
    ini.writeString(kSection, "Scripts", marks);
}

std::vector<OutsideReach> ScriptTrust::toReview(const std::vector<std::string>& lines) const {
    if (!asking_) return {};
    std::vector<OutsideReach> reach = ListOutsideReach(lines);
    if (reach.empty()) return {};
    if (std::find(trusted_.begin(), trusted_.end(), MarkOf(lines)) != trusted_.end()) return {};
    return reach;
}

void ScriptTrust::trust(const std::vector<std::string>& lines) {
    std::string mark = MarkOf(lines);
    if (std::find(trusted_.begin(), trusted_.end(), mark) != trusted_.end()) return;
    if (trusted_.size() >= kMaxTrusted) trusted_.pop_front();
    trusted_.push_back(std::move(mark));
}

}  // namespace tamrel
