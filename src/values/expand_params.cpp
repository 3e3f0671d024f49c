#include "values/expand_params.h"

#include <array>
#include <cstdio>
#include <optional>

#include "text/faults.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "text/word_chars.h"
#include "values/eval_expression.h"
#include "values/expansion_cache.h"
#include "values/random_generator.h"
#include "values/reserved_words.h"
#include "values/slot_values.h"
#include "values/var_store.h"

namespace tamrel {
namespace {

// A string variable may hold references that are expanded in turn; one
// whose value refers to itself would expand without end. After this many
// string insertions in one expansion, further references stay as written.
constexpr int kMaxStringInsertions = 256;

// random (...), skills [...] and spellname [...] expand their argument as a
// text of its own; this bounds how deep they may stand inside one another.
constexpr int kMaxNesting = 32;

// How many characters a scan passes between looks at the stop flag.
constexpr unsigned kStopCheckEvery = 4096;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> set) {
    for (auto w : set)
        if (word == w) return true;
    return false;
}

size_t CountQuotes(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += c == '"';
    return n;
}

// Where quotes stand in a text: a position lies between double quotes when
// an odd number of quotes come before it and another one follows it (a quote
// switches the state only when another quote follows it, as in the word
// split).
bool QuotedAt(size_t quotesBefore, size_t quotesAfter) { return quotesBefore % 2 == 1 && quotesAfter > 0; }

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

// The text between a bracket after `from` (separators may come first) and
// its partner; no value when a word character other than the bracket comes
// first or there is no bracket.
struct Bracketed {
    std::string inner;
    size_t end;  // just after the closing bracket
};

std::optional<Bracketed> TakeBracketed(std::string_view text, size_t from, char open, char close) {
    size_t i = from;
    while (i < text.size() && text[i] != open && !IsWordChar(text[i])) ++i;
    if (i >= text.size() || text[i] != open) return std::nullopt;
    int depth = 0;
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] == open) ++depth;
        else if (text[j] == close && --depth == 0) return Bracketed{std::string(text.substr(i + 1, j - i - 1)), j + 1};
    }
    return Bracketed{std::string(text.substr(i + 1)), text.size()};
}

std::string TrimSeparators(std::string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && !IsWordChar(text[a])) ++a;
    while (b > a && !IsWordChar(text[b - 1])) --b;
    return std::string(text.substr(a, b - a));
}

// The slot whose tables hold a name ("a" or "a.2") and the bare name. No
// value when the text after the dot is not a slot number.
struct Located {
    std::shared_ptr<SlotValues> keep;  // holds another slot while it is read
    SlotValues* slot;
    std::string name;
};

std::optional<Located> LocateVariable(SlotValues& t, const std::string& name) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return Located{nullptr, &t, name};
    auto n = TryStrToInt(std::string_view(name).substr(dot + 1));
    if (!n) return std::nullopt;
    auto other = t.otherSlot(*n);
    SlotValues* slot = other.get();
    return Located{std::move(other), slot, name.substr(0, dot)};
}

// Length of a variable name that starts at text[from]: word characters up
// to the next sigil.
size_t NameLengthAt(std::string_view text, size_t from) {
    size_t n = 0;
    for (size_t i = from; i < text.size(); ++i, ++n) {
        const char c = text[i];
        if (!IsWordChar(c) || c == '#' || c == '$' || c == '%') break;
    }
    return n;
}

std::string ExpandAt(SlotValues& t, std::string_view line, int n, int depth);

// The three substitution steps. Each is one pass over the text that builds
// its result as it goes, so its cost grows with the length of the line (and
// of what it inserts), never with its square; a stop ends a long pass.
class Expander {
public:
    Expander(SlotValues& t, int depth) : t_(t), depth_(depth) {}

    // Reserved words, in list order; the values inserted are not scanned
    // again for the same word.
    std::string reserved(std::string text, bool hashForm) {
        for (size_t w = 0; w < ReservedWords.size(); ++w) {
            const std::string pattern = (hashForm ? "#" : "") + std::string(ReservedWords[w]);
            text = replaceWord(std::move(text), static_cast<Reserved>(w), pattern);
        }
        return text;
    }

    // Variables, left to right. The text still to scan is kept reversed, so
    // that an inserted string is scanned next at no more cost than its own
    // length.
    std::string variables(std::string_view text) {
        std::string out;
        std::string rest(text.rbegin(), text.rend());
        size_t quotesOut = 0, quotesRest = CountQuotes(rest);
        int insertions = 0;
        auto advance = [&] {
            const char c = rest.back();
            rest.pop_back();
            out += c;
            if (c == '"') --quotesRest, ++quotesOut;
        };
        for (unsigned step = 0; !rest.empty(); ++step) {
            if (step % kStopCheckEvery == 0) checkStop();
            const char sigil = rest.back();
            if ((sigil != '#' && sigil != '$') || rest.size() < 2 || !IsWordChar(rest[rest.size() - 2]) ||
                QuotedAt(quotesOut, quotesRest)) {
                advance();
                continue;
            }
            const size_t nameLength = NameLength(rest, rest.size() - 1);
            if (nameLength == 0) {
                advance();
                continue;
            }
            const std::string name(rest.rbegin() + 1, rest.rbegin() + 1 + static_cast<std::ptrdiff_t>(nameLength));
            std::optional<std::string> value;
            if (auto store = storeOf(name)) {
                if (sigil == '#') {
                    if (auto v = store->slot->vars().num(store->name)) value = std::to_string(*v);
                } else if (insertions < kMaxStringInsertions) {
                    value = store->slot->vars().str(store->name);
                    if (value) ++insertions;
                }
            }
            if (!value) {
                advance();
                continue;
            }
            rest.resize(rest.size() - 1 - nameLength);
            std::string_view again = *value;
            if (sigil == '#') {
                // Go on behind the number's first digit.
                const size_t digit = value->find_first_of("0123456789");
                const size_t keep = digit == std::string::npos ? value->size() : digit + 1;
                out.append(*value, 0, keep);
                quotesOut += CountQuotes(again.substr(0, keep));
                again.remove_prefix(keep);
            }
            // After a string, scanning goes on at its first character, so
            // references inside the inserted text are expanded too.
            rest.append(again.rbegin(), again.rend());
            quotesRest += CountQuotes(again);
        }
        return out;
    }

    // Arrays, from the end of the text towards its start, so that in
    // %a [%b [1]] the inner reference is replaced first. The part already
    // passed is kept reversed, with the places of its "]" characters.
    std::string arrays(std::string_view text) {
        std::string passed;           // text after the position, reversed
        std::vector<size_t> closers;  // indexes of "]" in `passed`, ascending
        size_t quotesPassed = 0;
        size_t quotesBefore = CountQuotes(text);
        auto prepend = [&](std::string_view piece) {
            for (size_t j = piece.size(); j-- > 0;) {
                if (piece[j] == ']') closers.push_back(passed.size());
                if (piece[j] == '"') ++quotesPassed;
                passed += piece[j];
            }
        };
        auto dropFront = [&](size_t count) {
            for (size_t j = 0; j < count; ++j)
                if (passed[passed.size() - 1 - j] == '"') --quotesPassed;
            passed.resize(passed.size() - count);
            while (!closers.empty() && closers.back() >= passed.size()) closers.pop_back();
        };
        for (size_t k = text.size(); k-- > 0;) {
            if ((text.size() - k) % kStopCheckEvery == 0) checkStop();
            const char c = text[k];
            if (c == '"') --quotesBefore;
            if (c != '%' || passed.empty() || !IsWordChar(passed.back()) || QuotedAt(quotesBefore, quotesPassed) ||
                closers.empty()) {
                prepend(std::string_view(&text[k], 1));
                continue;
            }
            const size_t nameLength = NameLength(passed, passed.size());
            if (nameLength == 0) {
                prepend(std::string_view(&text[k], 1));
                continue;
            }
            // The first "]" after the name closes the index (a name holds no "]").
            const size_t closeFromFront = passed.size() - 1 - closers.back();
            const std::string name(passed.rbegin(), passed.rbegin() + static_cast<std::ptrdiff_t>(nameLength));
            auto store = storeOf(name);
            std::optional<std::string> value;
            if (store) value = readIndexed(*store, passed, nameLength, closeFromFront);
            if (!value) {
                prepend(std::string_view(&text[k], 1));
                continue;
            }
            dropFront(closeFromFront + 1);
            prepend(*value);
        }
        return std::string(passed.rbegin(), passed.rend());
    }

private:
    // Length of a variable name starting at the back of a reversed text
    // (from index `end` - 1 downwards): word characters up to the next sigil.
    static size_t NameLength(std::string_view reversed, size_t end) {
        size_t n = 0;
        while (n < end) {
            const char c = reversed[end - 1 - n];
            if (!IsWordChar(c) || c == '#' || c == '$' || c == '%') break;
            ++n;
        }
        return n;
    }

    void checkStop() {
        if (t_.stopRequested()) throw StopRequested{};
    }

    std::optional<Located> storeOf(const std::string& name) { return LocateVariable(t_, name); }

    // The element or row an array reference names; the index lies between
    // the name and the closing bracket of the reversed text. No value when
    // the array does not exist.
    std::optional<std::string> readIndexed(const Located& store, std::string_view passed, size_t nameLength,
                                           size_t closeFromFront) {
        // Only plain digits count: the first run is the row, the next the column.
        size_t numbers[2] = {0, 0};
        int found = 0;
        bool inDigits = false;
        for (size_t f = nameLength; f < closeFromFront && found <= 2; ++f) {
            const char c = passed[passed.size() - 1 - f];
            const bool digit = c >= '0' && c <= '9';
            if (digit && !inDigits && ++found > 2) break;
            if (digit) numbers[found - 1] = std::min<size_t>(numbers[found - 1] * 10 + static_cast<size_t>(c - '0'), 1u << 30);
            inDigits = digit;
        }
        const VarStore& vars = store.slot->vars();
        if (found >= 2) return vars.element(store.name, numbers[0], numbers[1]);
        auto row = vars.row(store.name, numbers[0]);
        if (!row) return std::nullopt;
        std::string value;
        for (const auto& element : *row) {
            if (!value.empty()) value += t_.delimiter();
            value += element;
        }
        return value;
    }

    // One reserved word replaced throughout a text in one pass. The whole
    // word counts ("hits", not "maxhits"); ".N" after it names slot N.
    std::string replaceWord(std::string text, Reserved w, const std::string& pattern) {
        const std::string lowered = Lower1251(text);
        size_t at = lowered.find(pattern);
        if (at == std::string::npos) return text;
        const size_t lastQuote = text.rfind('"');
        std::string out;
        size_t copied = 0;        // text before this is in `out`
        size_t quotesOut = 0;     // quotes in `out`
        size_t quotesCounted = 0;  // quotes in text[copied, counted)
        size_t counted = 0;
        for (; at != std::string::npos; at = lowered.find(pattern, at + 1)) {
            checkStop();
            const size_t end = at + pattern.size();
            const char before = at > copied ? text[at - 1] : (out.empty() ? ' ' : out.back());
            const bool whole = !IsWordChar(before) && (end >= text.size() || !IsWordChar(text[end]) || text[end] == '.');
            if (!whole) continue;
            for (; counted < at; ++counted) quotesCounted += text[counted] == '"';
            const bool quoteFollows = lastQuote != std::string::npos && lastQuote > at;
            if (QuotedAt(quotesOut + quotesCounted, quoteFollows ? 1 : 0)) continue;
            std::optional<int> slot;
            size_t cut = end;
            if (end < text.size() && text[end] == '.') {
                size_t d = end + 1;
                while (d < text.size() && text[d] >= '0' && text[d] <= '9') ++d;
                if (d > end + 1) {
                    slot = TryStrToInt(std::string_view(text).substr(end + 1, d - end - 1));
                    if (!slot) throw EConvertError("'" + text.substr(end + 1, d - end - 1) + "' is not a slot number");
                    cut = d;
                }
            }
            const std::string value = valueOf(w, slot, text, cut);
            out.append(text, copied, at - copied);
            out += value;
            quotesOut += quotesCounted + CountQuotes(value);
            for (; counted < cut; ++counted) quotesOut += text[counted] == '"';
            quotesCounted = 0;
            copied = cut;
            if (cut > at + 1) at = cut - 1;  // the next search starts at `cut`
        }
        out.append(text, copied, std::string::npos);
        return out;
    }

    // The argument of random (...), skills [...] and spellname [...]:
    // expanded, trimmed and evaluated.
    EvalResult evaluateArgument(const std::string& argument, std::string& trimmed) {
        trimmed = TrimSeparators(ExpandAt(t_, "calc " + argument, -1, depth_ + 1));
        return EvalExpression(trimmed);
    }

    std::string valueOf(Reserved w, std::optional<int> slot, const std::string& text, size_t& cut) {
        if (HasNoValue(w)) return {};
        switch (w) {
            case Reserved::Random: {
                auto arg = TakeBracketed(text, cut, '(', ')');
                if (!arg) return {};
                cut = arg->end;
                std::string trimmed;
                const EvalResult r = evaluateArgument(arg->inner, trimmed);
                return std::to_string(t_.random().draw(StrToInt(r.result)));
            }
            case Reserved::Skills: {
                auto arg = TakeBracketed(text, cut, '[', ']');
                if (!arg) return {};
                cut = arg->end;
                std::string trimmed;
                const EvalResult r = evaluateArgument(arg->inner, trimmed);
                const auto number = r.code == 0 ? TryStrToInt(r.result) : std::nullopt;
                const int skill = number ? *number : SkillNumber(trimmed);
                if (skill < 0 || skill >= kSkillCount) return "-1";
                return clientValue(w, skill, slot).value_or("-1");
            }
            case Reserved::SpellName: {
                auto arg = TakeBracketed(text, cut, '[', ']');
                if (!arg) return {};
                cut = arg->end;
                std::string trimmed;
                const EvalResult r = evaluateArgument(arg->inner, trimmed);
                const auto number = r.code == 0 ? TryStrToInt(r.result) : std::nullopt;
                return std::string(SpellName(number.value_or(0)));
            }
            case Reserved::Hour: return std::to_string(localTime().hour);  // 24-hour clock, no leading zero
            case Reserved::Min: return TwoDigits(localTime().minute);
            case Reserved::Sec: return TwoDigits(localTime().second);
            case Reserved::Year: return std::to_string(localTime().year);
            case Reserved::Month: return TwoDigits(localTime().month);
            case Reserved::Day: return TwoDigits(localTime().day);
            case Reserved::Timer: {
                auto other = slot ? t_.otherSlot(*slot) : nullptr;
                const uint32_t start = (other ? other.get() : &t_)->timerStart();
                return std::to_string(static_cast<uint32_t>(t_.platform().clock().tickCount() - start));
            }
            case Reserved::Delimiter: return t_.delimiter();
            default: {
                auto value = clientValue(w, 0, slot);
                if (value) return *value;
                return w == Reserved::LastMsg ? "error" : "-1";
            }
        }
    }

    // A value from the client's memory: the slot's own client (each group
    // read once per expansion) or slot N's (always read afresh, at the
    // addresses of this slot's version). A failed read is reported.
    std::optional<std::string> clientValue(Reserved w, int skill, std::optional<int> slot) {
        const platform::RawProcess process = slot ? t_.otherSlot(*slot)->clientProcess() : t_.runClientProcess();
        ClientValues* reader = t_.clientValues();
        std::optional<std::string> value;
        if (reader && process) {
            if (!slot && !batch_) batch_ = reader->newBatch();
            value = reader->read(w, skill, process, t_.clientVersion(), slot ? nullptr : batch_.get());
        }
        if (!value) t_.ReportClientReadError();
        return value;
    }

    const platform::LocalTime& localTime() {
        if (!time_) time_ = t_.platform().clock().localTime();
        return *time_;
    }

    SlotValues& t_;
    const int depth_;
    std::unique_ptr<ClientValues::Batch> batch_;
    std::optional<platform::LocalTime> time_;
};

bool IsHashFormCommand(std::string_view command) { return IsOneOf(command, {"exec", "macro_load", "terminate"}); }

// Word n of a line and how it is expanded: raw words are taken as written;
// the target of set, for and the program commands is not searched for
// variables.
struct ParamWord {
    std::string command;
    std::string text;
    bool raw = false;
    bool hashForm = false;
    bool skipVariables = false;
};

ParamWord WordOf(std::string_view line, int n) {
    ParamWord w;
    w.command = Lower1251(SplitWord(line, 0));
    if (n == 0) return w;
    w.text = SplitWord(line, n);
    const std::string& command = w.command;
    w.raw = (n > 4 && command != "drag") || (n == 1 && IsOneOf(command, {"set", "for", "readmem", "writemem"})) ||
            (command == "get" && n >= 0 && n <= 3);
    w.hashForm = IsHashFormCommand(command);
    w.skipVariables = n == 1 && IsOneOf(command, {"set", "for", "exec", "macro_load", "terminate"});
    return w;
}

std::string ExpandAt(SlotValues& t, std::string_view line, int n, int depth) {
    if (depth > kMaxNesting) throw EExternal("functions nested too deeply");
    ParamWord w = WordOf(line, n);
    if (n == 0) return w.command;
    if (w.text.empty() || w.raw) return w.text;
    Expander expander(t, depth);
    std::string text = expander.reserved(std::move(w.text), w.hashForm);
    if (!w.skipVariables) {
        text = expander.variables(text);
        text = expander.arrays(text);
    }
    return FinalTouches(std::move(text), n);
}

// What the reserved-word step does with a text. It replaces a word of its
// list only where it stands as a whole word (see replaceWord): a text in which
// every occurrence lies inside a longer word ("#point", "#index", "#mins") is
// left as it is, though the step still looks at the stop flag at each one.
enum class ReservedIn { None, InsideWords, WholeWord };

ReservedIn FindReservedWord(std::string_view text, bool hashForm) {
    const std::string lowered = Lower1251(text);
    ReservedIn found = ReservedIn::None;
    std::string pattern;
    for (std::string_view word : ReservedWords) {
        pattern.assign(hashForm ? "#" : "");
        pattern += word;
        for (size_t at = lowered.find(pattern); at != std::string::npos; at = lowered.find(pattern, at + 1)) {
            found = ReservedIn::InsideWords;
            // The first whole occurrence is where the text would change;
            // before it, replaceWord's neighbours are the text's own.
            const size_t end = at + pattern.size();
            const bool wordBefore = at > 0 && IsWordChar(text[at - 1]);
            const bool wordAfter = end < text.size() && IsWordChar(text[end]) && text[end] != '.';
            if (!wordBefore && !wordAfter) return ReservedIn::WholeWord;
        }
    }
    return found;
}

}  // namespace

std::optional<std::string> RunParamTemplate(SlotValues& t, const ParamTemplate& p) {
    if (p.checksStop && t.stopRequested()) throw StopRequested{};
    if (p.kind == ParamTemplate::Kind::Constant) return p.constant;
    std::string out;
    for (const auto& piece : p.pieces) {
        out += piece.literal;
        if (piece.name.empty()) continue;
        if (piece.sigil == '$') {
            std::optional<std::string> value;
            if (auto store = LocateVariable(t, piece.name)) value = store->slot->vars().str(store->name);
            if (!value) {
                out += '$';
                out += piece.name;
                continue;
            }
            // The full expansion scans an inserted string again for
            // references, and its quotes change what is quoted after it.
            if (value->find_first_of("#$%\"") != std::string::npos) return std::nullopt;
            out += *value;
            continue;
        }
        std::optional<int32_t> value;
        if (!piece.key.empty()) {
            value = t.vars().numByKey(piece.key);
        } else if (auto store = LocateVariable(t, piece.name)) {
            value = store->slot->vars().num(store->name);
        }
        if (value) {
            out += std::to_string(*value);
        } else {
            out += '#';
            out += piece.name;
        }
    }
    if (p.arrays) out = Expander(t, 0).arrays(out);
    return FinalTouches(std::move(out), p.n);
}

ParamTemplate CompileParam(std::string_view line, int n) {
    ParamTemplate p;
    p.n = n;
    ParamWord w = WordOf(line, n);
    p.kind = ParamTemplate::Kind::Constant;
    if (n == 0) {
        p.constant = std::move(w.command);
        return p;
    }
    if (w.text.empty() || w.raw) {
        p.constant = std::move(w.text);
        return p;
    }
    p.kind = ParamTemplate::Kind::Full;
    const ReservedIn reserved = FindReservedWord(w.text, w.hashForm);
    if (reserved == ReservedIn::WholeWord) return p;
    p.checksStop = reserved == ReservedIn::InsideWords;
    if (w.skipVariables) {
        p.kind = ParamTemplate::Kind::Constant;
        p.constant = FinalTouches(std::move(w.text), n);
        return p;
    }
    // Numeric and string references are worked out here; array
    // references, which read their indexes from the text built before
    // them, by the array step on that text.
    const std::string& text = w.text;
    p.arrays = text.find('%') != std::string::npos;
    int strings = 0;
    p.checksStop = true;
    size_t quotesBefore = 0, quotesAfter = CountQuotes(text);
    ParamTemplate::Piece piece;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            ++quotesBefore;
            --quotesAfter;
        }
        const bool sigil = c == '#' || c == '$';
        const size_t nameLength =
            sigil && i + 1 < text.size() && IsWordChar(text[i + 1]) && !QuotedAt(quotesBefore, quotesAfter)
                ? NameLengthAt(text, i + 1)
                : 0;
        if (nameLength == 0) {
            piece.literal += c;
            ++i;
            continue;
        }
        // Past this many strings the full expansion leaves references as written.
        if (c == '$' && ++strings > kMaxStringInsertions) return p;
        piece.sigil = c;
        piece.name = text.substr(i + 1, nameLength);
        if (piece.name.find('.') == std::string::npos) piece.key = VarKey(piece.name);
        p.pieces.push_back(std::move(piece));
        piece = {};
        i += 1 + nameLength;
    }
    if (p.pieces.empty() && !p.arrays) {
        p.kind = ParamTemplate::Kind::Constant;
        p.constant = FinalTouches(std::move(piece.literal), n);
        return p;
    }
    if (!piece.literal.empty()) p.pieces.push_back(std::move(piece));
    p.kind = strings > 0 || p.arrays ? ParamTemplate::Kind::Texts : ParamTemplate::Kind::Numbers;
    return p;
}

std::string ExpandParams(SlotValues& t, std::string_view line, int n) {
    ExpansionCache* cache = t.expansionCache();
    if (!cache || n < -ExpansionCache::kMaxParam || n > ExpansionCache::kMaxParam) return ExpandAt(t, line, n, 0);
    auto& slot = cache->param(line, n);
    if (!slot) slot = std::make_unique<ParamTemplate>(CompileParam(line, n));
    if (slot->kind != ParamTemplate::Kind::Full)
        if (auto text = RunParamTemplate(t, *slot)) return std::move(*text);
    return ExpandAt(t, line, n, 0);
}

std::string ExpandText(SlotValues& t, std::string_view text) {
    return ExpandParams(t, "calc " + std::string(text), -1);
}

}  // namespace tamrel
