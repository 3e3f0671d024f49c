#include "values/eval_condition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "i18n/engine_texts.h"
#include "text/faults.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "values/slot_values.h"
#include "text/text1251.h"
#include "values/expand_params.h"
#include "values/expansion_cache.h"
#include "values/legacy_random.h"

// A condition is a chain of simple tests joined by and/or/xor, computed
// strictly from left to right, with round brackets for grouping. Brackets are
// reduced innermost first to a single result digit; each flat chain is then
// turned into a text of result digits and operator letters ("1a0o1") and
// that text is computed.
//
// On an error the script's stop flag is set and false is returned; the
// caller looks at the flag, not at the value. Conversion faults (a non-integer
// operand of <, <=, >, >=, a coordinate or a colour) are thrown and end the
// run like any other fault of the line.

namespace tamrel {
namespace {

constexpr std::string_view kErrorCaption = "Tamrel Error Message";

bool IsLogicalOperator(std::string_view word) {
    return word == "and" || word == "&&" || word == "or" || word == "||" || word == "xor";
}

bool IsComparisonOperator(std::string_view word) {
    return !word.empty() && (word[0] == '!' || word[0] == '<' || word[0] == '=' || word[0] == '>');
}

// The last server message of the slot's client, as the reserved word gives it.
std::string LastServerMessage(SlotValues& t) { return ExpandText(t, "lastmsg"); }

// Case-insensitive containment; an empty needle is never found.
bool Contains(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) return false;
    return Lower1251(haystack).find(Lower1251(needle)) != std::string::npos;
}

bool Compare(std::string_view a, std::string_view op, std::string_view b) {
    const CompareOp kind = ClassifyComparison(op);
    if (kind != CompareOp::Equal && kind != CompareOp::NotEqual) {
        const int32_t x = StrToInt(a);  // a first: its error is the one shown
        return CompareNumbers(x, kind, StrToInt(b));
    }
    const auto x = TryStrToInt(a);
    const auto y = TryStrToInt(b);
    if (x && y) return CompareNumbers(*x, kind, *y);
    return (kind == CompareOp::Equal) == Contains(a, b);
}

int64_t ColourValue(std::string_view text) {
    if (auto v = TryStrToInt64(text)) return *v;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int Component(int64_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// Red, green and blue of `colour` each between those of `low` and `high`.
bool ComponentsWithin(int64_t colour, int64_t low, int64_t high) {
    for (int shift : {0, 8, 16}) {
        const int c = Component(colour, shift);
        if (c < Component(low, shift) || c > Component(high, shift)) return false;
    }
    return true;
}

// The colour of a screen point. A point the system cannot read gives the
// system's invalid colour, which no colour of a script below 2^32 - 1 equals.
int64_t ScreenColour(SlotValues& t, platform::Point screen) {
    const auto c = t.platform().screen().pixel(screen);
    return c ? static_cast<int64_t>(*c) : int64_t{0xFFFFFFFF};
}

struct SimpleResult {
    bool value = false;
    int wordsUsed = 0;  // 0: the test used the whole rest of the line
};

// One simple test on words 1 onward of `text` (word 0 is a placeholder).
// `word2` is word 2, already expanded and not empty.
SimpleResult SimpleTest(SlotValues& t, const std::string& text, const std::string& word2) {
    if (IsComparisonOperator(word2))
        return {Compare(ExpandParams(t, text, 1), word2, ExpandParams(t, text, 3)), 3};

    // The word itself, not its value: "lastmsg" would expand to the message.
    if (SplitWord(text, 1) == "lastmsg") {
        const std::string wanted = ExpandParams(t, text, -2);
        return {Contains(LastServerMessage(t), wanted), 0};
    }

    const platform::Point point{StrToInt(ExpandParams(t, text, 1)), StrToInt(word2)};
    const int64_t c1 = ColourValue(ExpandParams(t, text, 3));
    const std::string word4 = ExpandParams(t, text, 4);
    if (word4 == "abs") return {ScreenColour(t, point) == c1, 4};

    const platform::Point screen = t.platform().windows().clientToScreen(t.runWorkWindow(), point);
    if (word4.empty() || IsLogicalOperator(word4)) return {ScreenColour(t, screen) == c1, 3};

    const int64_t c2 = ColourValue(word4);
    const int64_t colour = ScreenColour(t, screen);
    return {ComponentsWithin(colour, c1, c2) || ComponentsWithin(colour, c2, c1), 4};
}

// Computes a result chain such as "1a0o1" from left to right. A missing
// operand after the last operator ("if #a > 1 and") counts as false. No
// value when an operator letter is unknown: the error has been shown.
std::optional<bool> ComputeChain(SlotValues& t, std::string_view chain) {
    if (chain.empty()) return false;
    bool value = chain[0] == '1';
    for (size_t i = 1; i < chain.size(); i += 2) {
        const bool operand = i + 1 < chain.size() && chain[i + 1] == '1';
        switch (chain[i]) {
            case 'a': case '&': value = value && operand; break;
            case 'o': case '|': value = value || operand; break;
            case 'x': value = value != operand; break;
            default:
                t.StopWithError("Syntax error (Exp1)", kErrorCaption);
                return std::nullopt;
        }
    }
    return value;
}

// A chain without brackets; `text` is lower-cased and its word 0 is a
// placeholder. No value when the script has been stopped.
std::optional<bool> EvalFlatChain(SlotValues& t, std::string text) {
    std::string chain;
    for (;;) {
        if (t.stopRequested()) throw StopRequested{};  // a long chain ends when the slot is stopped
        const std::string word2 = ExpandParams(t, text, 2);
        if (IsLogicalOperator(word2)) {
            // Word 1 is the digit a bracket was reduced to.
            chain += ExpandParams(t, text, 1);
            chain += word2[0];
            text = SplitWord(text, -2);
            continue;
        }
        if (word2.empty()) {
            chain += ExpandParams(t, text, 1);
            break;
        }
        const SimpleResult r = SimpleTest(t, text, word2);
        if (t.stopRequested()) return std::nullopt;
        chain += r.value ? '1' : '0';
        if (r.wordsUsed == 0) break;
        text = SplitWord(text, -(r.wordsUsed + 1));
        const std::string next = SplitWord(text, 0);
        if (next.empty()) break;
        chain += next[0];
        if (!IsLogicalOperator(next)) break;  // reported when the chain is computed
    }
    if (t.stopRequested()) return std::nullopt;  // a reserved word could not be read
    return ComputeChain(t, chain);
}

// "&&", "||" and "!=" are made of separator characters, so the word split
// would drop them: "#a != 5" would read as "#a = 5". They are spelled as the
// words they stand for before the line is split. Quoted text and the text of
// a last-message test stay as written.
std::string SpellSymbolOperators(const std::string& text) {
    if (SplitWord(text, 1) == "lastmsg") return text;
    const size_t lastQuote = text.rfind('"');
    std::string out;
    out.reserve(text.size());
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = lastQuote != std::string::npos && lastQuote > i ? !quoted : false;
        const std::string_view pair = i + 1 < text.size() ? std::string_view(text.data() + i, 2) : std::string_view();
        const char* word = quoted ? nullptr : pair == "&&" ? " and " : pair == "||" ? " or " : pair == "!=" ? " <> " : nullptr;
        if (!word) {
            out += text[i];
            continue;
        }
        out += word;  // holds no quote, so the quoting of the rest is unchanged
        ++i;
    }
    return out;
}

// Whether a line's condition is one comparison of two words that the full
// evaluation would reach without rewriting the line: no legacy random, no
// brackets, an operator word that expands to itself and nothing after the
// third word.
}  // namespace

ConditionForm CompileCondition(std::string_view line) {
    ConditionForm form;
    if (LowerLatin(line).find("random") != std::string::npos) return form;
    std::string text = SpellSymbolOperators(Lower1251(line));
    if (text.find(')') != std::string::npos) return form;
    const ParamTemplate op = CompileParam(text, 2);
    if (op.kind != ParamTemplate::Kind::Constant || IsLogicalOperator(op.constant) || op.constant.empty() ||
        !IsComparisonOperator(op.constant))
        return form;
    if (!SplitWord(SplitWord(text, -4), 0).empty()) return form;
    form.simple = true;
    form.left = CompileParam(text, 1);
    form.right = CompileParam(text, 3);
    form.text = std::move(text);
    form.op = op.constant;
    return form;
}

std::optional<bool> CompareWords(std::string_view a, std::string_view op, std::string_view b) {
    const CompareOp kind = ClassifyComparison(op);
    const auto x = TryStrToInt(a);
    const auto y = TryStrToInt(b);
    if (x && y) return CompareNumbers(*x, kind, *y);
    if (kind != CompareOp::Equal && kind != CompareOp::NotEqual) return std::nullopt;
    return (kind == CompareOp::Equal) == Contains(a, b);
}

CompareOp ClassifyComparison(std::string_view op) {
    if (op == "<") return CompareOp::Less;
    if (op == "<=") return CompareOp::LessEqual;
    if (op == ">") return CompareOp::Greater;
    if (op == ">=") return CompareOp::GreaterEqual;
    return op == "=" || op == "==" ? CompareOp::Equal : CompareOp::NotEqual;
}

bool CompareNumbers(int32_t x, CompareOp op, int32_t y) {
    switch (op) {
        case CompareOp::Less: return x < y;
        case CompareOp::LessEqual: return x <= y;
        case CompareOp::Greater: return x > y;
        case CompareOp::GreaterEqual: return x >= y;
        case CompareOp::Equal: return x == y;
        case CompareOp::NotEqual: return x != y;
    }
    return false;
}

bool EvalCondition(SlotValues& t, std::string_view line) {
    if (ExpansionCache* cache = t.expansionCache()) {
        auto& form = cache->condition(line);
        if (!form) form = std::make_unique<ConditionForm>(CompileCondition(line));
        if (form->simple) {
            if (t.stopRequested()) throw StopRequested{};
            auto word = [&](const ParamTemplate& p, int n) {
                if (p.kind != ParamTemplate::Kind::Full)
                    if (auto text = RunParamTemplate(t, p)) return std::move(*text);
                return ExpandParams(t, form->text, n);
            };
            const bool holds = Compare(word(form->left, 1), form->op, word(form->right, 3));
            return !t.stopRequested() && holds;
        }
    }
    const std::optional<std::string> rewritten = ApplyLegacyRandom(t, line);
    if (!rewritten) return false;
    std::string text = SpellSymbolOperators(Lower1251(*rewritten));

    // Innermost brackets first: each becomes its result digit. An unmatched
    // "(" is left alone and stays part of its word.
    // No ")" stands before the bracket just reduced, so the next search
    // starts where it stood.
    for (size_t close, from = 0; (close = text.find(')', from)) != std::string::npos;) {
        if (t.stopRequested()) throw StopRequested{};
        const size_t open = close == 0 ? std::string::npos : text.rfind('(', close - 1);
        if (open == std::string::npos) {
            t.StopWithError(t.Msg(msg::kNoClosingBracket), kErrorCaption);
            return false;
        }
        const std::optional<bool> inner = EvalFlatChain(t, "if " + text.substr(open + 1, close - open - 1));
        if (!inner) return false;
        text.replace(open, close - open + 1, *inner ? " 1 " : " 0 ");
        from = open;
    }
    return EvalFlatChain(t, std::move(text)).value_or(false);
}

}  // namespace tamrel
