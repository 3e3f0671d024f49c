#pragma once
// The integer form of a line the cached engine runs without its text: a
// plain numeric or string set, an if or while comparing two integers or
// two words made of variables and text, an else, an
// end_if, an end_for, an end_while, a label, a return, and a goto or gosub
// to a label written as it stands. It keeps the line's block partner or
// target and its variables' bindings, and is made once per script version
// (an edit of the lines makes a new one). Running it does exactly
// what the line's handler would do, or nothing at all when the handler
// might do something else; the handler then runs the line.
//
// Only the slot's own script thread uses it.
#include <memory>
#include <optional>
#include <string>

#include "engine/block_scan.h"
#include "values/eval_condition.h"
#include "values/expansion_cache.h"
#include "values/integer_forms.h"

namespace tamrel {

class CompiledScript;
class TScanThread;
struct LineState;

struct IntegerLine {
    enum class Kind { Set, SetText, If, IfNot, Else, EndIf, While, WhileNot, EndFor, EndWhile, Label, Goto, Gosub,
                      Return };
    Kind kind = Kind::Set;
    IntSet set;
    NumberSetForm textSet;  // SetText: "set $s ..." of the slot's own string
    IntCondition condition;
    // if and while comparing words that are not both integer operands:
    // their templates, the line they come from and the operator.
    std::optional<ConditionForm> words;
    std::optional<BlockMatch> block;   // if, else and while: the partner, once looked up
    std::optional<int> opener;         // end_while: its while, once looked up
    std::optional<std::string> counter;  // end_for: the frame's counter last bound
    IntOperand counterCell;
    // goto and gosub: the label as the handler looks it up, whether reading
    // it looks at the stop flag, the label's line and (goto) the repeat
    // loops the jump enters less those it leaves, once looked up.
    std::string label;
    bool labelChecksStop = false;
    std::optional<int> target;
    std::optional<int> repeatBalance;
};

// None for a line no integer form fits.
std::unique_ptr<IntegerLine> CompileIntegerLine(int command, const std::string& prepared);
// The form of a label line (its word starts with ":"): nothing to do.
std::unique_ptr<IntegerLine> CompileLabelLine();

// Runs line s.index by its form; false when its handler must run it.
bool RunIntegerLine(TScanThread& t, CompiledScript& script, LineState& s, IntegerLine& line);

}  // namespace tamrel
