/*
 * Runs the get command: GetCommand picks a handler by the lowered word 1, and each handler takes
 * its target variable names from words 2 and 3, expands the remaining words and stores the results
 * through StoreVariable. Every failure goes through fail(), which throws, so a handler never
 * stores after it. FirstNumber and WordsOf split text with Words, which treats the listed
 * punctuation as blanks.
 */
#include "values/get_command.h"

#include <cstdint>
#include <vector>

#include "i18n/engine_texts.h"
#include "platform/platform.h"
#include "text/faults.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "values/expand_params.h"
#include "values/slot_values.h"
#include "values/store_variable.h"

namespace tamrel {
namespace {

// The registry key searched for the name taken from the keyword; at most kEasyUoNameLength
// characters of that name are used.
constexpr std::string_view kEasyUoKey = "Software\\EasyUO";
constexpr size_t kEasyUoNameLength = 32;
// Stored when the pixel cannot be read: the largest uint32_t value.
constexpr uint32_t kUnreadableColour = 4294967295u;

// Runs of separators give no empty words: "a,,b" with "," as a blank gives "a" and "b".
std::vector<std::string> Words(std::string_view text, std::string_view blanks) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || blanks.find(c) != std::string_view::npos;
        if (!blank) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// FirstNumber gives a word starting with one of these characters a "$" prefix before parsing it.
bool IsHexStart(char c) { return c == '0' || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

struct GetLine {
    SlotValues& t;
    const std::string& line;
    int index;

    // Ends the run (EndRunWithError throws).
    void fail(int message) { t.EndRunWithError("(" + std::to_string(index) + t.Msg(message)); }

    // A variable word: "#name" or "$name", created when missing.
    std::string variable(int n) {
        std::string word = SplitWord(line, n);
        // Fewer than two characters, or no leading '#' or '$', ends the run.
        if (word.size() < 2 || (word[0] != '#' && word[0] != '$')) fail(msg::kCantDefineVariable);
        return word;
    }

    void store(const std::string& variable, const std::string& text) { StoreVariable(t, variable, text); }

    // A word the raw first words leave unexpanded, expanded on its own.
    std::string expanded(int n) { return ExpandText(t, SplitWord(line, n)); }
    // Only "abs", in any case, keeps screen coordinates; any other word, or none, means client
    // coordinates of the work window.
    bool absolute(int n) { return LowerLatin(ExpandParams(t, line, n)) == "abs"; }

    void mousePos() {
        const std::string x = variable(2), y = variable(3);
        auto& platform = t.platform();
        platform::Point p = platform.input().cursorPos();
        // The cursor comes in screen coordinates and is turned into client ones unless "abs" is
        // given.
        if (!absolute(4)) p = platform.windows().screenToClient(t.runWorkWindow(), p);
        store(x, std::to_string(p.x));
        store(y, std::to_string(p.y));
    }

    void color() {
        const std::string var = variable(2);
        platform::Point p{StrToInt(expanded(3)), StrToInt(ExpandParams(t, line, 4))};
        auto& platform = t.platform();
        // The reverse of mousePos: client coordinates are turned into screen ones before the pixel
        // is read.
        if (!absolute(5)) p = platform.windows().clientToScreen(t.runWorkWindow(), p);
        store(var, std::to_string(platform.screen().pixel(p).value_or(kUnreadableColour)));
    }

    void number() {
        const std::string value = variable(2), position = variable(3);
        const NumberInText found = FirstNumber(ExpandParams(t, line, -4));
        store(value, std::to_string(found.value));
        store(position, std::to_string(found.position));
    }

    void word() {
        const std::string var = variable(2);
        const int n = StrToInt(expanded(3));
        store(var, WordsOf(ExpandParams(t, line, -4), n));
    }

    void easyUo(const std::string& keyword) {
        const std::string var = variable(2);
        // Skips the seven characters of "easyuo*" and keeps the keyword's own case; a missing
        // value stores an empty text.
        const std::string name = ExpandText(t, keyword.substr(7, kEasyUoNameLength));
        store(var, t.platform().registry().readString(kEasyUoKey, name).value_or(""));
    }
};

}  // namespace

NumberInText FirstNumber(std::string_view text) {
    const auto words = Words(text, "(),.[]");
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // "ff" is tried as "$ff", while "0x10" and the one-character "5" are tried as written.
        const bool hex = w.size() > 1 && IsHexStart(w[0]) && w[1] != 'x';
        if (auto v = TryStrToInt(hex ? "$" + w : w)) return {*v, static_cast<int>(i + 1)};
    }
    return {-1, static_cast<int>(words.size())};
}

std::string WordsOf(std::string_view text, int n) {
    const auto words = Words(text, "(),[]");
    // An n past the last word gives an empty text.
    if (n > 0) return static_cast<size_t>(n) <= words.size() ? words[static_cast<size_t>(n - 1)] : std::string();
    std::string rest;
    // Starts at index -n, so n = -2 on "a b c" gives "c"; the n < 0 test makes n = 0 give nothing,
    // and the int64_t cast keeps the negation of INT_MIN from overflowing.
    for (size_t i = static_cast<size_t>(-static_cast<int64_t>(n)); n < 0 && i < words.size(); ++i) {
        if (!rest.empty()) rest += ' ';
        rest += words[i];
    }
    return rest;
}

void GetCommand(SlotValues& t, const std::string& line, int lineIndex) {
    GetLine g{t, line, lineIndex};
    // Word 1 follows the command word 0; the easyuo* form matches by prefix on the lowered text.
    const std::string keyword = SplitWord(line, 1);
    const std::string lowered = LowerLatin(keyword);
    if (lowered == "mouse_pos") g.mousePos();
    else if (lowered == "color") g.color();
    else if (lowered == "number") g.number();
    else if (lowered == "word") g.word();
    else if (lowered.rfind("easyuo*", 0) == 0) g.easyUo(keyword);
    else g.fail(msg::kCantDefineOperation);
}

}  // namespace tamrel
