#include "engine/integer_lines.h"

#include <algorithm>

#include "engine/command_table.h"
#include "engine/compiled_script.h"
#include "engine/scan_thread.h"
#include "text/faults.h"
#include "text/text1251.h"
#include "values/expand_params.h"
#include "values/set_command.h"

namespace tamrel {
namespace {

using Kind = IntegerLine::Kind;

// Reports a numeric variable to the grid as the handlers do, without
// building its texts when the slot is not shown.
void Report(TScanThread& t, const std::string& key, int32_t value) {
    if (t.runtime().ui.takes.variables && t.Shown) t.ReportVariable("#" + key, std::to_string(value), false);
}

// DoSet for a plain numeric set whose target exists.
bool RunSet(TScanThread& t, IntSet& set) {
    if (t.StopFlag) throw StopRequested{};  // where the text path looks first
    VarStore& vars = t.vars();
    int32_t current;
    // A missing target is created by the text path, under the store's lock.
    if (!VarStore::readBound(set.target, current) &&
        !(vars.bindNum(set.key, set.target) && VarStore::readBound(set.target, current)))
        return false;
    const std::optional<int32_t> value = EvalIntExpression(vars, set.value);
    if (!value || !VarStore::writeBound(set.target, *value)) return false;
    Report(t, set.key, *value);
    return true;
}

// SetCommand for a string of the slot's own whose value has a template.
bool RunSetText(TScanThread& t, const NumberSetForm& set, const std::string& prepared) {
    if (t.StopFlag) throw StopRequested{};  // where the text path looks first
    VarStore& vars = t.vars();
    // Created before its value is read: "set $s $s!" reads the empty text.
    const bool created = vars.findOrCreateStr(set.key);
    std::optional<std::string> value = RunParamTemplate(t, set.value);
    if (!value) value = ExpandParams(t, prepared, -2);
    if (!created && !t.Shown) {
        vars.setStr(set.key, *value);
        return true;
    }
    std::string shown = value->substr(0, kMaxStringValue);
    vars.setStr(set.key, *value);
    t.ReportVariable("$" + set.key, shown, created);
    return true;
}

// The truth of a comparison of words, or none when the text path must
// decide (a word that must be expanded in full, an ordering of texts).
std::optional<bool> HoldsForWords(TScanThread& t, const ConditionForm& c) {
    if (t.StopFlag) throw StopRequested{};
    const std::optional<std::string> left = RunParamTemplate(t, c.left);
    if (!left) return std::nullopt;
    const std::optional<std::string> right = RunParamTemplate(t, c.right);
    if (!right) return std::nullopt;
    const std::optional<bool> holds = CompareWords(*left, c.op, *right);
    if (!holds) return std::nullopt;
    return !t.StopFlag && *holds;
}

// The truth of a comparison, or none when the text path must decide.
std::optional<bool> Holds(TScanThread& t, IntegerLine& line) {
    if (line.words) return HoldsForWords(t, *line.words);
    IntCondition& c = line.condition;
    if (t.StopFlag) throw StopRequested{};
    int32_t left, right;
    VarStore& vars = t.vars();
    if (!ReadIntOperand(vars, c.left, left) || !ReadIntOperand(vars, c.right, right)) return std::nullopt;
    return CompareNumbers(left, c.op, right);
}

const BlockMatch& Partner(CompiledScript& script, IntegerLine& line, int index, BlockKind kind) {
    if (!line.block) line.block = script.forward(index, kind);
    return *line.block;
}

// IfLine and WhileLine of the handlers, for a comparison of integers.
bool RunIf(TScanThread& t, CompiledScript& script, LineState& s, IntegerLine& line, bool negate) {
    const BlockMatch& m = Partner(script, line, s.index, BlockKind::If);
    if (m.line < 0) return false;  // the handler ends the run
    const std::optional<bool> holds = Holds(t, line);
    if (!holds) return false;
    if (t.StopFlag) return true;
    if (*holds != negate) return true;
    s.index = m.lastElse >= 0 ? m.lastElse : m.line;
    return true;
}

// DoElse: the end of a then-part skips the else-part.
bool RunElse(CompiledScript& script, LineState& s, IntegerLine& line) {
    const BlockMatch& m = Partner(script, line, s.index, BlockKind::If);
    if (m.line < 0) return false;  // the handler ends the run
    s.index = m.line;
    return true;
}

bool RunWhile(TScanThread& t, CompiledScript& script, LineState& s, IntegerLine& line, bool negate) {
    const BlockMatch& m = Partner(script, line, s.index, BlockKind::While);
    if (m.line < 0) return false;
    const std::optional<bool> holds = Holds(t, line);
    if (!holds) return false;
    if (t.StopFlag) return true;
    if (*holds == negate) s.index = m.line;
    return true;
}

bool RunEndWhile(CompiledScript& script, LineState& s, IntegerLine& line) {
    if (!line.opener) line.opener = script.backForWhile(s.index);
    if (*line.opener < 0) return false;
    s.index = *line.opener - 1;
    return true;
}

// DoEndFor for a counter of the slot's own that exists.
bool RunEndFor(TScanThread& t, LineState& s, IntegerLine& line) {
    if (t.ForStack.empty()) return false;
    TForFrame& f = t.ForStack.back();
    if (!line.counter || f.counter != *line.counter) {
        if (f.counter.find('.') != std::string::npos) return false;  // another slot's counter
        line.counter = f.counter;
        line.counterCell = IntOperand{true, 0, VarKey(f.counter), {}};
    }
    int32_t value;
    if (!ReadIntOperand(t.vars(), line.counterCell, value)) return false;
    const int64_t next = int64_t{value} + f.step;
    if (next > f.end) {
        t.ForStack.pop_back();
        return true;
    }
    const auto stored = static_cast<int32_t>(static_cast<uint32_t>(next));
    if (!VarStore::writeBound(line.counterCell.binding, stored)) return false;
    Report(t, line.counterCell.key, stored);
    s.index = f.forLine;
    return true;
}

// The label's line, or none when the handler must end the run.
std::optional<int> Target(TScanThread& t, CompiledScript& script, IntegerLine& line) {
    if (line.labelChecksStop && t.StopFlag) throw StopRequested{};  // where reading the label looks
    if (!line.target) line.target = script.label(line.label);
    if (*line.target < 0) return std::nullopt;
    return line.target;
}

// DoGoto: repeat loops left by the jump lose their frames.
bool RunGoto(TScanThread& t, CompiledScript& script, LineState& s, IntegerLine& line) {
    const std::optional<int> target = Target(t, script, line);
    if (!target) return false;
    if (!line.repeatBalance) line.repeatBalance = RepeatBalance(script.lines(), s.index, *target);
    s.index = *target;
    if (*line.repeatBalance < 0) {
        const size_t drop = std::min(static_cast<size_t>(-static_cast<int64_t>(*line.repeatBalance)),
                                     t.RepeatStack.size());
        t.RepeatStack.resize(t.RepeatStack.size() - drop);
    }
    return true;
}

bool RunGosub(TScanThread& t, CompiledScript& script, LineState& s, IntegerLine& line) {
    const std::optional<int> target = Target(t, script, line);
    if (!target) return false;
    t.ReturnStack.push_back(s.index);
    s.index = *target;
    return true;
}

bool RunReturn(TScanThread& t, LineState& s) {
    if (t.ReturnStack.empty()) return true;  // without a pending gosub the line does nothing
    s.index = t.ReturnStack.back();
    t.ReturnStack.pop_back();
    return true;
}

// A goto or gosub whose label is written as it stands (no variable or
// reserved word in it): the label the handler would look up.
std::unique_ptr<IntegerLine> CompileJump(IntegerLine::Kind kind, const std::string& prepared) {
    const ParamTemplate label = CompileParam(prepared, -1);
    if (label.kind != ParamTemplate::Kind::Constant) return nullptr;
    auto line = std::make_unique<IntegerLine>();
    line->kind = kind;
    line->label = LowerLatin(label.constant);
    line->labelChecksStop = label.checksStop;
    return line;
}

}  // namespace

std::unique_ptr<IntegerLine> CompileLabelLine() {
    auto line = std::make_unique<IntegerLine>();
    line->kind = Kind::Label;
    return line;
}

std::unique_ptr<IntegerLine> CompileIntegerLine(int command, const std::string& prepared) {
    auto line = std::make_unique<IntegerLine>();
    switch (static_cast<Command>(command)) {
        case Command::Set: {
            if (IsWindowPosSet(prepared)) return nullptr;
            if (auto set = CompileIntSet(prepared)) {
                line->set = std::move(*set);
                return line;
            }
            NumberSetForm form = CompileNumberSet(prepared);
            if (!form.plainString || form.value.kind == ParamTemplate::Kind::Full) return nullptr;
            line->kind = Kind::SetText;
            line->textSet = std::move(form);
            return line;
        }
        case Command::If: line->kind = Kind::If; break;
        case Command::IfNot: line->kind = Kind::IfNot; break;
        case Command::While: line->kind = Kind::While; break;
        case Command::WhileNot: line->kind = Kind::WhileNot; break;
        case Command::Else: line->kind = Kind::Else; return line;
        case Command::EndIf: line->kind = Kind::EndIf; return line;
        case Command::EndFor: line->kind = Kind::EndFor; return line;
        case Command::EndWhile: line->kind = Kind::EndWhile; return line;
        case Command::Return: line->kind = Kind::Return; return line;
        case Command::Goto: return CompileJump(Kind::Goto, prepared);
        case Command::Gosub: return CompileJump(Kind::Gosub, prepared);
        default: return nullptr;
    }
    if (auto condition = CompileIntCondition(prepared)) {
        line->condition = std::move(*condition);
        return line;
    }
    ConditionForm words = CompileCondition(prepared);
    if (!words.simple || words.left.kind == ParamTemplate::Kind::Full ||
        words.right.kind == ParamTemplate::Kind::Full)
        return nullptr;
    line->words = std::move(words);
    return line;
}

bool RunIntegerLine(TScanThread& t, CompiledScript& script, LineState& s, IntegerLine& line) {
    switch (line.kind) {
        case Kind::Set: return RunSet(t, line.set);
        case Kind::SetText: return RunSetText(t, line.textSet, script.line(s.index).prepared);
        case Kind::If: return RunIf(t, script, s, line, false);
        case Kind::IfNot: return RunIf(t, script, s, line, true);
        case Kind::Else: return RunElse(script, s, line);
        case Kind::EndIf: return true;  // its handler does nothing
        case Kind::While: return RunWhile(t, script, s, line, false);
        case Kind::WhileNot: return RunWhile(t, script, s, line, true);
        case Kind::EndFor: return RunEndFor(t, s, line);
        case Kind::EndWhile: return RunEndWhile(script, s, line);
        case Kind::Label: return true;  // its handler does nothing
        case Kind::Goto: return RunGoto(t, script, s, line);
        case Kind::Gosub: return RunGosub(t, script, s, line);
        case Kind::Return: return RunReturn(t, s);
    }
    return false;
}

}  // namespace tamrel
