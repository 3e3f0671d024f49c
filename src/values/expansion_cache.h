#pragma once
// What expanding a line's parameters, testing its condition and setting a
// number learn from the line's text alone, kept per running slot so that a
// line run again is not split and searched again. A parameter becomes a
// template: a constant, or literal text with numeric variable references
// between, or "work it out in full" when anything else (reserved words,
// strings, arrays, functions) may be in it. Every template gives exactly
// what the full expansion gives.
//
// Only the slot's own script thread uses its cache.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tamrel {

struct ParamTemplate {
    // Texts: numeric and string references, and array references worked
    // out afterwards on the text built; a string whose value holds a
    // reference or a quote of its own is expanded in full when it is read.
    enum class Kind { Constant, Numbers, Texts, Full };
    struct Piece {
        std::string literal;  // text copied as it stands
        // A reference after the literal: the name as written (it is the
        // text left when no such variable exists), and its stored key when
        // it names a variable of this slot; empty name: none.
        std::string name;
        std::string key;
        char sigil = '#';  // '#' a number, '$' a string
    };
    Kind kind = Kind::Full;
    std::string constant;
    std::vector<Piece> pieces;
    int n = 0;  // the parameter number the final touches get
    // Whether the full expansion would look at the stop flag first.
    bool checksStop = false;
    // Whether the text built may hold array references ("%a [#i]").
    bool arrays = false;
};

// A condition that is one comparison of two words ("if #i < 10"): the
// lowered line it is evaluated on, the operator and the templates of the
// two words. Not simple: anything else.
struct ConditionForm {
    bool simple = false;
    std::string text;
    std::string op;
    ParamTemplate left, right;  // words 1 and 3 of the text
};

// A set line that stores into a numeric variable of its own slot
// ("set #i #i + 1"), reached without any rewriting: its stored name and the
// template of its value. Not plain: any other set line.
struct NumberSetForm {
    bool plain = false;
    // A set line storing into a string variable of its own slot
    // ("set $s $s and #i"), reached the same way; not plain.
    bool plainString = false;
    // A set line storing into an array of its own slot ("set %a [#i] x"):
    // the templates of its row, column and value, and the texts the full
    // expansion takes them from (the index part, "calc " and the value).
    bool plainArray = false;
    std::string key;
    ParamTemplate value;
    ParamTemplate row, column;
    std::string indexText, valueText;
};

class ExpansionCache {
public:
    // Parameters -kMaxParam..kMaxParam are cached; others are expanded in full.
    static constexpr int kMaxParam = 8;
    // A slot whose lines keep changing (a rewritten line holds values) does
    // not grow without end: past this many lines the cache starts afresh.
    static constexpr size_t kMaxLines = 4096;

    // The place of a line's template or condition form: empty until the
    // caller fills it. Places stay valid until trim() or clear().
    std::unique_ptr<ParamTemplate>& param(std::string_view line, int n) {
        return entry(line).params[static_cast<size_t>(n + kMaxParam)];
    }
    std::unique_ptr<ConditionForm>& condition(std::string_view line) { return entry(line).condition; }
    std::unique_ptr<NumberSetForm>& numberSet(std::string_view line) { return entry(line).numberSet; }
    void clear() {
        lines_.clear();
        endLine();
    }
    // Starts afresh when past kMaxLines; called between lines, when no place
    // is in use.
    void trim() {
        if (lines_.size() > kMaxLines) lines_.clear();
    }

    // What the cache keeps of one line's text.
    struct Entry {
        std::array<std::unique_ptr<ParamTemplate>, 2 * kMaxParam + 1> params;
        std::unique_ptr<ConditionForm> condition;
        std::unique_ptr<NumberSetForm> numberSet;
    };
    // The line about to run and its entry, kept by the caller with the line
    // (both must stay until endLine()): asked for that text, the cache gives
    // that entry without looking the text up.
    void runLine(std::string_view text, Entry& entry) {
        currentText_ = text;
        currentEntry_ = &entry;
    }
    void endLine() { currentEntry_ = nullptr; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Entry& entry(std::string_view line);

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> lines_;
    std::string_view currentText_;
    Entry* currentEntry_ = nullptr;
};

}  // namespace tamrel
