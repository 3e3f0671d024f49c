// The set command: numeric, string and array variables, the delimiter,
// writable reserved words and EasyUO values.
#include "values/set_command.h"

#include <memory>
#include <optional>
#include <string>

#include "i18n/engine_texts.h"
#include "platform/platform.h"
#include "text/faults.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "text/word_chars.h"
#include "values/eval_expression.h"
#include "values/expand_params.h"
#include "values/expansion_cache.h"
#include "values/legacy_random.h"
#include "values/reserved_words.h"
#include "values/slot_values.h"
#include "values/var_store.h"
#include "values/var_target.h"

namespace tamrel {
namespace {

struct SetLine {
    std::string line;
    int index;
    std::string LinePrefix() const { return "(" + std::to_string(index); }
};

constexpr std::string_view kEasyUoKey = "Software\\EasyUO";
constexpr size_t kEasyUoNameLength = 32;

// The evaluator's result; the cached engine works plain arithmetic out
// directly, the literal mode always runs the evaluator.
EvalResult Evaluate(SlotValues& t, const std::string& text) {
    if (t.expansionCache())
        if (auto r = EvalPlainArithmetic(text)) return std::move(*r);
    return EvalExpression(text);
}

// Evaluates a value text; an arithmetic error ends the run with its text
// and position.
std::string EvaluateOrEnd(SlotValues& t, const SetLine& s, const std::string& text) {
    const EvalResult r = Evaluate(t, text);
    if (r.code != 0)
        t.EndRunWithError(EvalErrorMessage(s.LinePrefix(), r));
    return r.result;
}

// Whether the text holds "windowpos" in any case: a line without it cannot
// be a set windowpos line, which spares most set lines the word split.
bool MentionsWindowPos(std::string_view text) {
    constexpr std::string_view kWord = "windowpos";
    for (size_t i = 0; i + kWord.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < kWord.size() && (text[i + k] | 0x20) == kWord[k]) ++k;
        if (k == kWord.size()) return true;
    }
    return false;
}

bool IsWritableReserved(Reserved w) {
    switch (w) {
        case Reserved::CharDir: case Reserved::Timer: case Reserved::LastObjectId: case Reserved::LastObjectType:
        case Reserved::LastTargetId: case Reserved::LastTargetX: case Reserved::LastTargetY:
        case Reserved::LastTargetZ: case Reserved::LastTargetKind: case Reserved::LastLiftedId:
        case Reserved::LastSkill: case Reserved::LastSpell: case Reserved::LastStaticType: case Reserved::Target:
        case Reserved::LastObject: case Reserved::LastTarget: case Reserved::War: case Reserved::Arun:
            return true;
        default:
            return false;
    }
}

// A value text as an unsigned 32-bit number; a text of two or more
// characters with a leading zero is hexadecimal (the prefix is put in).
uint32_t UnsignedValue(std::string& v) {
    if (v.size() >= 2 && v[0] == '0' && v[1] != 'x' && v[1] != 'X') v.insert(0, "0x");
    const auto value = TryStrToInt64(v);
    if (!value) throw EConvertError("'" + v + "' is not a valid integer value");
    return static_cast<uint32_t>(*value);
}

// Writes an evaluated value into a writable reserved word.
void WriteReserved(SlotValues& t, Reserved w, std::string v, const VarTarget& target) {
    if (w == Reserved::Timer) {
        target.slot->setTimerStart(t.platform().clock().tickCount());
        return;
    }
    auto bits = UnsignedValue(v);
    if (w == Reserved::LastObjectId || w == Reserved::LastObject || w == Reserved::LastTargetId ||
        w == Reserved::LastTarget) {
        // Small numbers name a row of the object or target list, whose
        // identifier is written instead.
        if (bits <= 550) {
            ClientValues* lists = t.clientValues();
            auto id = lists ? lists->lookupRecord(w, v) : std::nullopt;
            if (!id) t.EndRunWithError(t.Msg(msg::kRecordBefore) + v + t.Msg(msg::kRecordNotFound));
            bits = UnsignedValue(*id);
        }
    }
    if (w == Reserved::War || w == Reserved::Arun) bits = bits != 0 ? 1 : 0;
    if (ClientValues* writer = t.clientValues()) {
        const platform::RawProcess run = target.slot->runClientProcess();
        writer->write(w, run ? run : target.slot->clientProcess(), t.clientVersion(), bits);
    }
}

void SetDelimiter(SlotValues& t, SetLine& s) {
    std::string text = ExpandParams(t, s.line, -2);
    size_t first = 0;
    while (first < text.size() && !IsWordChar(text[first]) && text[first] != '\'') ++first;
    text.erase(0, first);
    if (text.size() > 1 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
    t.delimiter() = std::move(text);
}

// The index part of "set %a [i j] value" (up to its first "]") and the value after it.
struct ArrayLineParts {
    std::string indexText, value;
};

ArrayLineParts SplitArrayLine(std::string_view line) {
    const size_t close = line.find(']');
    ArrayLineParts parts{std::string(close == std::string::npos ? line : line.substr(0, close + 1)), {}};
    if (close != std::string::npos) parts.value = line.substr(close + 1);
    if (!parts.value.empty() && (parts.value[0] == ' ' || parts.value[0] == '\t')) parts.value.erase(0, 1);
    return parts;
}

// A template's text, or the full expansion of word n of `text` when it has none.
std::string WordOf(SlotValues& t, const ParamTemplate& p, const std::string& text, int n) {
    if (p.kind != ParamTemplate::Kind::Full)
        if (auto value = RunParamTemplate(t, p)) return std::move(*value);
    return ExpandParams(t, text, n);
}

void StoreElement(SlotValues& t, const VarTarget& target, int32_t row, int32_t column, std::string expanded);

void SetArrayElement(SlotValues& t, SetLine& s, const VarTarget& target) {
    const ArrayLineParts parts = SplitArrayLine(s.line);
    const int32_t row = StrToInt(ExpandParams(t, parts.indexText, 2));
    const int32_t column = TryStrToInt(ExpandParams(t, parts.indexText, 3)).value_or(1);
    if (row < 1 || column < 1)
        throw EIntError("array index [" + std::to_string(row) + " " + std::to_string(column) + "] out of range");
    target.slot->vars().findOrCreateArray(target.name, static_cast<size_t>(row), static_cast<size_t>(column));
    StoreElement(t, target, row, column, ExpandText(t, parts.value));
}

// SetArrayElement for an array of the slot's own, its words by their templates.
void SetPlainArray(SlotValues& t, const NumberSetForm& form) {
    const int32_t row = StrToInt(WordOf(t, form.row, form.indexText, 2));
    const int32_t column = TryStrToInt(WordOf(t, form.column, form.indexText, 3)).value_or(1);
    if (row < 1 || column < 1)
        throw EIntError("array index [" + std::to_string(row) + " " + std::to_string(column) + "] out of range");
    const VarTarget target{nullptr, &t, form.key};
    t.vars().findOrCreateArray(form.key, static_cast<size_t>(row), static_cast<size_t>(column));
    StoreElement(t, target, row, column, WordOf(t, form.value, form.valueText, -1));
}

void StoreElement(SlotValues& t, const VarTarget& target, int32_t row, int32_t column, std::string expanded) {
    // Only a computed value replaces the text: the last piece must have held
    // an operator (the evaluator then reports a position of 0 or less).
    const EvalResult r = Evaluate(t, expanded);
    if (r.code == 0 && r.position <= 0) expanded = r.result;
    target.slot->vars().setElement(target.name, static_cast<size_t>(row), static_cast<size_t>(column),
                                 std::move(expanded));
}

// What set does with a plain number line, without looking at the target
// again: the steps of SetNumber for a variable of the slot's own.
void SetPlainNumber(SlotValues& t, const SetLine& s, const NumberSetForm& form) {
    VarStore& vars = t.vars();
    const bool created = vars.findOrCreateNumByKey(form.key);
    std::optional<std::string> text;
    if (form.value.kind != ParamTemplate::Kind::Full) text = RunParamTemplate(t, form.value);
    const std::string result = EvaluateOrEnd(t, s, text ? std::move(*text) : ExpandParams(t, s.line, -2));
    const auto value = TryStrToInt64(result);
    if (!value) throw EConvertError("'" + result + "' is not a valid integer value");
    const auto number = static_cast<int32_t>(static_cast<uint32_t>(*value));  // low 32 bits
    vars.setNumByKey(form.key, number);
    t.ReportVariable("#" + form.key, std::to_string(number), created);
}

void SetNumber(SlotValues& t, SetLine& s, const VarTarget& target) {
    const bool created = target.slot->vars().findOrCreateNum(target.name);
    const std::string result = EvaluateOrEnd(t, s, ExpandParams(t, s.line, -2));
    const auto value = TryStrToInt64(result);
    if (!value) throw EConvertError("'" + result + "' is not a valid integer value");
    const auto number = static_cast<int32_t>(static_cast<uint32_t>(*value));  // low 32 bits
    target.slot->vars().setNum(target.name, number);
    target.slot->ReportVariable("#" + VarKey(target.name), std::to_string(number), created);
}

void SetString(SlotValues& t, SetLine& s, const VarTarget& target) {
    const bool created = target.slot->vars().findOrCreateStr(target.name);
    const std::string value = ExpandParams(t, s.line, -2);
    target.slot->vars().setStr(target.name, value);
    target.slot->ReportVariable("$" + VarKey(target.name), value.substr(0, kMaxStringValue), created);
}

// SetString for a string variable of the slot's own.
void SetPlainString(SlotValues& t, const SetLine& s, const NumberSetForm& form) {
    VarStore& vars = t.vars();
    const bool created = vars.findOrCreateStr(form.key);
    std::optional<std::string> value;
    if (form.value.kind != ParamTemplate::Kind::Full) value = RunParamTemplate(t, form.value);
    if (!value) value = ExpandParams(t, s.line, -2);
    std::string shown = value->substr(0, kMaxStringValue);
    vars.setStr(form.key, std::move(*value));
    t.ReportVariable("$" + form.key, shown, created);
}

}  // namespace

NumberSetForm CompileNumberSet(std::string_view line) {
    NumberSetForm form;
    if (LowerLatin(line).find("random") != std::string::npos) return form;  // legacy random rewrites
    const std::string first = SplitWord(line, 1);
    if (first.size() < 2 || first.find('.') != std::string::npos) return form;
    if (first[0] == '%') {
        ArrayLineParts parts = SplitArrayLine(line);
        form.plainArray = true;
        form.key = first.substr(1);
        form.row = CompileParam(parts.indexText, 2);
        form.column = CompileParam(parts.indexText, 3);
        form.indexText = std::move(parts.indexText);
        form.valueText = "calc " + parts.value;
        form.value = CompileParam(form.valueText, -1);
        return form;
    }
    if (first[0] != '#' && first[0] != '$') return form;
    const std::string lowered = Lower1251(first);
    if (LookupReserved(lowered) >= 0 || lowered.rfind("easyuo*", 0) == 0) return form;
    (first[0] == '#' ? form.plain : form.plainString) = true;
    form.key = VarKey(first.substr(1));
    form.value = CompileParam(line, -2);
    return form;
}

void SetCommand(SlotValues& t, std::string line, int lineIndex) {
    SetLine s{std::move(line), lineIndex};
    if (ExpansionCache* cache = t.expansionCache()) {
        auto& form = cache->numberSet(s.line);
        if (!form) form = std::make_unique<NumberSetForm>(CompileNumberSet(s.line));
        if (form->plain || form->plainString || form->plainArray) {
            if (t.stopRequested()) throw StopRequested{};  // as the legacy random step looks
            if (form->plain) SetPlainNumber(t, s, *form);
            else if (form->plainString) SetPlainString(t, s, *form);
            else SetPlainArray(t, *form);
            return;
        }
    }
    auto rewritten = ApplyLegacyRandom(t, s.line);
    if (!rewritten) return;
    s.line = std::move(*rewritten);
    const std::string first = ExpandParams(t, s.line, 1);  // the target, as written
    switch (SetTargetOf(first)) {
        case SetTarget::ReadOnlyReserved:
        case SetTarget::WritableReserved: {
            // Every reserved word evaluates its value first; only the
            // writable ones take it, the others end with the name error.
            const std::string lowered = Lower1251(first);
            const auto w = static_cast<Reserved>(LookupReserved(lowered.substr(0, lowered.find('.'))));
            std::string value = EvaluateOrEnd(t, s, ExpandParams(t, s.line, -2));
            if (IsWritableReserved(w)) {
                WriteReserved(t, w, std::move(value), ResolveVarTarget(t, first));
                return;
            }
            break;
        }
        case SetTarget::Delimiter:
            SetDelimiter(t, s);
            return;
        case SetTarget::EasyUo: {
            const std::string name = first.substr(7, kEasyUoNameLength);
            t.platform().registry().writeString(kEasyUoKey, name, ExpandParams(t, s.line, -2));
            return;
        }
        case SetTarget::Array:
            SetArrayElement(t, s, ResolveVarTarget(t, std::string_view(first).substr(1)));
            return;
        case SetTarget::Number:
            SetNumber(t, s, ResolveVarTarget(t, std::string_view(first).substr(1)));
            return;
        case SetTarget::String:
            SetString(t, s, ResolveVarTarget(t, std::string_view(first).substr(1)));
            return;
        case SetTarget::None:
            break;
    }
    t.EndRunWithError(s.LinePrefix() + t.Msg(msg::kCantDefineVariable));
}

bool IsWindowPosSet(std::string_view line) {
    return MentionsWindowPos(line) && LowerLatin(SplitWord(line, 1)) == "windowpos";
}

SetTarget SetTargetOf(std::string_view first) {
    const std::string lowered = Lower1251(first);
    const std::string bare = lowered.substr(0, lowered.find('.'));
    if (bare == "delimiter") return SetTarget::Delimiter;
    const int reserved = LookupReserved(bare);
    if (reserved >= 0 && bare != "name")
        return IsWritableReserved(static_cast<Reserved>(reserved)) ? SetTarget::WritableReserved
                                                                    : SetTarget::ReadOnlyReserved;
    if (lowered.rfind("easyuo*", 0) == 0) return SetTarget::EasyUo;
    if (first.size() > 1 && first[0] == '%') return SetTarget::Array;
    if (first.size() > 1 && first[0] == '#') return SetTarget::Number;
    if (first.size() > 1 && first[0] == '$') return SetTarget::String;
    return SetTarget::None;
}

bool IsAcceptedSetLine(std::string_view line) {
    if (IsWindowPosSet(line)) return true;
    const SetTarget target = SetTargetOf(SplitWord(line, 1));
    return target != SetTarget::None && target != SetTarget::ReadOnlyReserved;
}

}  // namespace tamrel
