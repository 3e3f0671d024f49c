/*
 * Decides which script texts must be shown to the player before they run, and remembers texts the
 * player let run by a SHA-256 mark of their joined text. read and write move the asking flag and
 * the comma-separated marks to and from the settings file. toReview lists the outside-reaching
 * lines of each text whose mark is not kept yet, renumbered to the text's place in its file, and
 * trust adds the marks of such texts. The mark list and the flag share one mutex; the private
 * trusted check expects its caller to hold it.
 */
#include "shell/script_trust.h"

#include <algorithm>

#include "i18n/language_texts.h"
#include "shell/sha256.h"
#include "text/line_parsing.h"

namespace tamrel {
namespace {

constexpr char kSection[] = "Trust";
// A hex SHA-256 digest is 32 bytes at two hex digits each, so 64 characters.
constexpr size_t kMarkLength = 64;

// The mark covers the whole joined text, so a changed line gives another mark and the script is
// asked about again.
std::string MarkOf(const std::vector<std::string>& lines) { return Sha256Hex(JoinScriptText(lines)); }

// Only 64 lowercase hex digits count; an uppercase digest in the file is dropped by read, not
// converted.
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
    const std::string procedureLine = messages.text(ui::kReviewProcedureLine);
    for (const auto& r : reach)
        t.lines.push_back((r.proceduresFile ? procedureLine : line) + std::to_string(r.line) + ": " +
                          (r.text ? messages.text(r.text) + r.subject : r.note));
    return t;
}

void ScriptTrust::read(const IniFile& ini) {
    std::lock_guard lock(mutex_);
    // A value that is not "0" keeps the question on: it is the safe side.
    asking_ = ini.value(kSection, "AskBeforeRun").value_or("1") != "0";
    trusted_.clear();
    const std::string marks = ini.value(kSection, "Scripts").value_or("");
    size_t from = 0;
    // The first kMaxTrusted marks in the file are taken and any after them are dropped.
    while (from < marks.size() && trusted_.size() < kMaxTrusted) {
        // A missing comma gives npos, which min turns into the string end: for "A,B" the second
        // piece runs to the end and from then passes the size, ending the loop.
        const size_t end = std::min(marks.find(',', from), marks.size());
        std::string word = marks.substr(from, end - from);
        if (IsMark(word)) trusted_.push_back(std::move(word));  // anything else is no mark
        from = end + 1;
    }
}

void ScriptTrust::write(IniFile& ini) const {
    std::lock_guard lock(mutex_);
    std::string marks;
    // Commas go only between marks, the form read splits again.
    for (const auto& mark : trusted_) marks += (marks.empty() ? "" : ",") + mark;
    ini.writeString(kSection, "AskBeforeRun", asking_ ? "1" : "0");
    ini.writeString(kSection, "Scripts", marks);
}

bool ScriptTrust::asking() const {
    std::lock_guard lock(mutex_);
    return asking_;
}

bool ScriptTrust::trusted(const std::string& mark) const {
    return std::find(trusted_.begin(), trusted_.end(), mark) != trusted_.end();
}

std::vector<OutsideReach> ScriptTrust::toReview(const std::vector<std::string>& lines) const {
    return toReview(std::vector<StartText>{{false, 1, lines}});
}

void ScriptTrust::trust(const std::vector<std::string>& lines) { trust(std::vector<StartText>{{false, 1, lines}}); }

std::vector<OutsideReach> ScriptTrust::toReview(const std::vector<StartText>& texts) const {
    // With asking off nothing is listed, so mayRunUnasked answers true for any texts.
    if (!asking()) return {};
    std::vector<OutsideReach> out;
    for (const StartText& text : texts) {
        std::vector<OutsideReach> reach = ListOutsideReach(text.lines);
        // A text reaching nothing outside is passed over before hashing and so needs no mark.
        if (reach.empty()) continue;
        const std::string mark = MarkOf(text.lines);
        {
            // The lock covers only the lookup; the scan and the hash run unlocked.
            std::lock_guard lock(mutex_);
            if (trusted(mark)) continue;
        }
        for (OutsideReach& r : reach) {
            r.line += text.firstLine - 1;
            r.proceduresFile = text.procedures;
            out.push_back(std::move(r));
        }
    }
    return out;
}

void ScriptTrust::trust(const std::vector<StartText>& texts) {
    for (const StartText& text : texts) {
        if (ListOutsideReach(text.lines).empty()) continue;  // nothing to trust: keeps the marks for those that reach
        std::string mark = MarkOf(text.lines);
        std::lock_guard lock(mutex_);
        if (trusted(mark)) continue;
        // Past kMaxTrusted the oldest mark goes first, so the list never grows beyond that count.
        if (trusted_.size() >= kMaxTrusted) trusted_.pop_front();
        trusted_.push_back(std::move(mark));
    }
}

}  // namespace tamrel
