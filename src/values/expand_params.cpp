#include "values/expand_params.h"

#include <array>
#include <cstdio>
#include <optional>

#include "text/faults.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "engine/scan_thread.h"
#include "text/text1251.h"
#include "text/word_chars.h"
#include "values/eval_expression.h"
#include "values/reserved_words.h"

namespace tamrel {
namespace {

// A string variable may hold references that are expanded in turn; one
// whose value refers to itself would expand without end. After this many
// string insertions in one expansion, further references stay as written.
constexpr int kMaxStringInsertions = 256;

// Client values already read during one expansion.
using ReadCache = std::array<std::optional<std::string>, static_cast<size_t>(Reserved::Count)>;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> set) {
    for (auto w : set)
        if (word == w) return true;
    return false;
}

// Whether position `pos` lies between double quotes. A quote switches the
// state only when another quote follows it, as in the word split.
bool IsQuoted(std::string_view text, size_t pos) {
    const size_t last = text.rfind('"');
    bool quoted = false;
    for (size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '"') quoted = last != std::string_view::npos && last > i ? !quoted : false;
    return quoted;
}

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

// Slot N of a ".N" suffix; a slot without a tab is a fault of the script.
std::shared_ptr<TScanThread> OtherSlot(TScanThread& t, int n) {
    auto other = t.runtime().ScanThreads.at(n);
    if (!other) throw EExternal("script slot " + std::to_string(n) + " does not exist");
    return other;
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

// The argument of random (...), skills [...] and spellname [...]: expanded,
// trimmed and evaluated; no value when it does not evaluate to an integer.
std::optional<int32_t> EvaluateArgument(TScanThread& t, const std::string& argument, std::string& trimmed) {
    trimmed = TrimSeparators(ExpandText(t, argument));
    const EvalResult r = EvalExpression(trimmed);
    if (r.code != 0) return std::nullopt;
    return TryStrToInt(r.result);
}

class Expander {
public:
    explicit Expander(TScanThread& t) : t_(t) {}

    std::string reserved(std::string text, bool hashForm) {
        std::string lowered = Lower1251(text);
        for (size_t w = 0; w < ReservedWords.size(); ++w) {
            const std::string pattern = (hashForm ? "#" : "") + std::string(ReservedWords[w]);
            size_t from = 0;
            for (;;) {
                const size_t at = lowered.find(pattern, from);
                if (at == std::string::npos) break;
                const size_t end = at + pattern.size();
                const bool whole = (at == 0 || !IsWordChar(text[at - 1])) &&
                                   (end >= text.size() || !IsWordChar(text[end]) || text[end] == '.');
                if (!whole || IsQuoted(text, at)) {
                    from = at + 1;
                    continue;
                }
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
                std::string value = valueOf(static_cast<Reserved>(w), slot, text, cut);
                text.replace(at, cut - at, value);
                lowered.replace(at, cut - at, Lower1251(value));
                from = at + value.size();
            }
        }
        return text;
    }

    std::string variables(std::string text) {
        int insertions = 0;
        for (size_t i = 0; i < text.size();) {
            const char sigil = text[i];
            if ((sigil != '#' && sigil != '$') || i + 1 >= text.size() || !IsWordChar(text[i + 1]) ||
                IsQuoted(text, i)) {
                ++i;
                continue;
            }
            const size_t nameEnd = NameEnd(text, i + 1);
            if (nameEnd == i + 1) {
                ++i;
                continue;
            }
            std::string value;
            bool found = false;
            if (auto store = storeOf(text.substr(i + 1, nameEnd - i - 1))) {
                if (sigil == '#') {
                    if (auto v = store->first->Vars.num(store->second)) {
                        value = std::to_string(*v);
                        found = true;
                    }
                } else if (insertions < kMaxStringInsertions) {
                    if (auto v = store->first->Vars.str(store->second)) {
                        value = *v;
                        found = true;
                        ++insertions;
                    }
                }
            }
            if (!found) {
                ++i;
                continue;
            }
            text.replace(i, nameEnd - i, value);
            if (sigil == '#') {
                // Go on behind the number's first digit.
                const size_t digit = value.find_first_of("0123456789");
                i += digit == std::string::npos ? value.size() : digit + 1;
            }
            // After a string, scanning goes on at its first character, so
            // references inside the inserted text are expanded too.
        }
        return text;
    }

    std::string arrays(std::string text) {
        for (size_t k = text.size(); k-- > 0;) {
            if (text[k] != '%' || k + 1 >= text.size() || !IsWordChar(text[k + 1]) || IsQuoted(text, k)) continue;
            const size_t nameEnd = NameEnd(text, k + 1);
            if (nameEnd == k + 1) continue;
            const size_t close = text.find(']', nameEnd);
            if (close == std::string::npos) continue;
            size_t row = 0, column = 0;
            bool hasColumn = false;
            size_t p = nameEnd;
            auto readDigits = [&](size_t& out) {
                while (p < close && !(text[p] >= '0' && text[p] <= '9')) ++p;
                if (p >= close) return false;
                out = 0;
                for (; p < close && text[p] >= '0' && text[p] <= '9'; ++p)
                    out = std::min<size_t>(out * 10 + static_cast<size_t>(text[p] - '0'), 1u << 30);
                return true;
            };
            readDigits(row);
            hasColumn = readDigits(column);
            auto store = storeOf(text.substr(k + 1, nameEnd - k - 1));
            if (!store) continue;
            std::string value;
            if (hasColumn) {
                auto e = store->first->Vars.element(store->second, row, column);
                if (!e) continue;
                value = std::move(*e);
            } else {
                auto r = store->first->Vars.row(store->second, row);
                if (!r) continue;
                for (const auto& element : *r) {
                    if (!value.empty()) value += t_.Delimiter;
                    value += element;
                }
            }
            text.replace(k, close + 1 - k, value);
        }
        return text;
    }

private:
    // End of a variable name: a run of word characters up to the next sigil.
    static size_t NameEnd(std::string_view text, size_t from) {
        size_t j = from;
        while (j < text.size() && IsWordChar(text[j]) && text[j] != '#' && text[j] != '$' && text[j] != '%') ++j;
        return j;
    }

    // The slot whose tables hold a name ("a" or "a.2") and the bare name.
    // No value when the text after the dot is not a slot number.
    struct Located {
        std::shared_ptr<TScanThread> keep;  // holds another slot while it is read
        TScanThread* first;
        std::string second;
    };
    std::optional<Located> storeOf(const std::string& name) {
        const size_t dot = name.find('.');
        if (dot == std::string::npos) return Located{nullptr, &t_, name};
        auto n = TryStrToInt(std::string_view(name).substr(dot + 1));
        if (!n) return std::nullopt;
        auto other = OtherSlot(t_, *n);
        TScanThread* thread = other.get();
        return Located{std::move(other), thread, name.substr(0, dot)};
    }

    std::string valueOf(Reserved w, std::optional<int> slot, const std::string& text, size_t& cut) {
        if (HasNoValue(w)) return {};
        switch (w) {
            case Reserved::Random: {
                auto arg = TakeBracketed(text, cut, '(', ')');
                if (!arg) return {};
                cut = arg->end;
                const EvalResult r = EvalExpression(TrimSeparators(ExpandText(t_, arg->inner)));
                return std::to_string(t_.runtime().random.draw(StrToInt(r.result)));
            }
            case Reserved::Skills: {
                auto arg = TakeBracketed(text, cut, '[', ']');
                if (!arg) return {};
                cut = arg->end;
                std::string trimmed;
                auto number = EvaluateArgument(t_, arg->inner, trimmed);
                const int skill = number ? *number : SkillNumber(trimmed);
                if (skill < 0 || skill >= kSkillCount) return "-1";
                return clientValue(w, skill, slot).value_or("-1");
            }
            case Reserved::SpellName: {
                auto arg = TakeBracketed(text, cut, '[', ']');
                if (!arg) return {};
                cut = arg->end;
                std::string trimmed;
                return std::string(SpellName(EvaluateArgument(t_, arg->inner, trimmed).value_or(0)));
            }
            case Reserved::Hour: return std::to_string(localTime().hour);  // 24-hour clock, no leading zero
            case Reserved::Min: return TwoDigits(localTime().minute);
            case Reserved::Sec: return TwoDigits(localTime().second);
            case Reserved::Year: return std::to_string(localTime().year);
            case Reserved::Month: return TwoDigits(localTime().month);
            case Reserved::Day: return TwoDigits(localTime().day);
            case Reserved::Timer: {
                auto other = slot ? OtherSlot(t_, *slot) : nullptr;
                const uint32_t start = (other ? other.get() : &t_)->TimerStart.load();
                return std::to_string(static_cast<uint32_t>(t_.runtime().platform.clock().tickCount() - start));
            }
            case Reserved::Delimiter: return t_.Delimiter;
            default: {
                auto value = clientValue(w, 0, slot);
                if (value) return *value;
                return w == Reserved::LastMsg ? "error" : "-1";
            }
        }
    }

    // A value from the client's memory: the slot's own client (read once per
    // expansion) or slot N's (always read afresh).
    std::optional<std::string> clientValue(Reserved w, int skill, std::optional<int> slot) {
        const auto index = static_cast<size_t>(w);
        const bool cacheable = !slot && w != Reserved::Skills;
        if (cacheable && cache_[index]) return cache_[index];
        const platform::RawProcess process = slot ? OtherSlot(t_, *slot)->ClientProcess.load() : t_.RunClientProcess.load();
        ClientValues* reader = t_.runtime().clientValues;
        std::optional<std::string> value;
        if (reader && process) value = reader->read(w, skill, process, t_.ClientVersion);
        if (cacheable && value) cache_[index] = value;
        return value;
    }

    const platform::LocalTime& localTime() {
        if (!time_) time_ = t_.runtime().platform.clock().localTime();
        return *time_;
    }

    TScanThread& t_;
    ReadCache cache_;
    std::optional<platform::LocalTime> time_;
};

}  // namespace

std::string ExpandParams(TScanThread& t, std::string_view line, int n) {
    const std::string command = Lower1251(SplitWord(line, 0));
    if (n == 0) return command;
    std::string text = SplitWord(line, n);
    if (text.empty()) return text;
    const bool raw = (n > 4 && command != "drag") ||
                     (n == 1 && IsOneOf(command, {"set", "for", "readmem", "writemem"})) ||
                     (command == "get" && n >= 0 && n <= 3);
    if (raw) return text;
    Expander expander(t);
    const bool hashForm = IsOneOf(command, {"exec", "macro_load", "terminate"});
    text = expander.reserved(std::move(text), hashForm);
    if (!(n == 1 && IsOneOf(command, {"set", "for", "exec", "macro_load", "terminate"}))) {
        text = expander.variables(std::move(text));
        text = expander.arrays(std::move(text));
    }
    return FinalTouches(std::move(text), n);
}

std::string ExpandText(TScanThread& t, std::string_view text) {
    return ExpandParams(t, "calc " + std::string(text), -1);
}

}  // namespace tamrel
