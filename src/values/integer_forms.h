#pragma once
// Integer forms of the lines a loop runs most: the value of a plain numeric
// set ("set #s #s + #i * 2") and a comparison of two words ("if #i > 10"),
// their numeric variables bound to cells (see NumBinding). A form answers
// only when the text path would give the same result: a value text built
// from the operands is evaluated exactly as this arithmetic does it. For
// anything else (a missing variable, which stays the text "#name"; a
// negative operand after the first; a division by zero) it gives no
// answer and the caller takes the text path, which also produces every
// error text.
//
// A form belongs to one script thread, which keeps its bindings in it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/eval_condition.h"
#include "values/expansion_cache.h"
#include "values/var_store.h"

namespace tamrel {

struct IntOperand {
    bool variable = false;
    int32_t constant = 0;
    std::string key;     // the variable's stored name
    NumBinding binding;  // its cell, once bound
};

// Operands joined by + - * /, one operator fewer than operands.
struct IntExpression {
    std::vector<IntOperand> operands;
    std::string operators;
};

// The form of a value template (parameter -2 of a set line) made only of
// the slot's own numeric variables, unsigned decimal numbers, operators and
// blanks, operands and operators alternating; none for any other template,
// and for a lone number, which the text path reads as written.
std::optional<IntExpression> CompileIntExpression(const ParamTemplate& value);

// The value the text path computes; none when it might compute another.
std::optional<int32_t> EvalIntExpression(VarStore& vars, IntExpression& e);

// Binds a variable operand (again) and reads it; false when the variable
// does not exist.
bool BindIntOperand(VarStore& vars, IntOperand& operand, int32_t& value);

// Reads one operand: a constant, or a variable through its binding, bound
// (again) when needed; false when the variable does not exist.
inline bool ReadIntOperand(VarStore& vars, IntOperand& operand, int32_t& value) {
    if (!operand.variable) {
        value = operand.constant;
        return true;
    }
    return VarStore::readBound(operand.binding, value) || BindIntOperand(vars, operand, value);
}

// A set line storing into a numeric variable of its own slot.
struct IntSet {
    std::string key;  // the target's stored name
    NumBinding target;
    IntExpression value;
};
std::optional<IntSet> CompileIntSet(std::string_view preparedLine);

// A condition comparing two words, each a variable of the slot or an
// integer written as the text of its value.
struct IntCondition {
    IntOperand left, right;
    CompareOp op = CompareOp::Equal;
};
std::optional<IntCondition> CompileIntCondition(std::string_view preparedLine);

}  // namespace tamrel
