#include "values/integer_forms.h"

#include "text/int_conv.h"
#include "values/eval_expression.h"
#include "values/set_command.h"

namespace tamrel {
namespace {

bool IsArithmetic(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// A constant or a lone variable reference of a word template: a variable
// of the slot's own (no ".N"), or a constant that reads back as itself.
std::optional<IntOperand> WordOperand(const ParamTemplate& word) {
    IntOperand operand;
    if (word.kind == ParamTemplate::Kind::Constant) {
        const auto value = TryStrToInt(word.constant);
        if (!value || std::to_string(*value) != word.constant) return std::nullopt;
        operand.constant = *value;
        return operand;
    }
    if (word.kind != ParamTemplate::Kind::Numbers || word.pieces.size() != 1) return std::nullopt;
    const ParamTemplate::Piece& piece = word.pieces[0];
    if (!piece.literal.empty() || piece.key.empty()) return std::nullopt;
    operand.variable = true;
    operand.key = piece.key;
    return operand;
}

}  // namespace

std::optional<IntExpression> CompileIntExpression(const ParamTemplate& value) {
    if (value.kind != ParamTemplate::Kind::Numbers) return std::nullopt;
    IntExpression e;
    bool operandLast = false;  // what the text so far ends with
    auto addOperand = [&](IntOperand operand) {
        if (operandLast) return false;  // the text would join the digits
        e.operands.push_back(std::move(operand));
        operandLast = true;
        return true;
    };
    for (const ParamTemplate::Piece& piece : value.pieces) {
        const std::string& text = piece.literal;
        for (size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == ' ') {
                ++i;
            } else if (c >= '0' && c <= '9') {
                uint32_t bits = 0;  // as the evaluator reads a number: modulo 2^32
                for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
                    bits = bits * 10 + static_cast<uint32_t>(text[i] - '0');
                IntOperand constant;
                constant.constant = static_cast<int32_t>(bits);
                // Blanks vanish before evaluation: a number after blanks
                // still joins the digits before them.
                if (!addOperand(std::move(constant))) return std::nullopt;
            } else if (IsArithmetic(c) && operandLast) {
                e.operators += c;
                operandLast = false;
                ++i;
            } else {
                return std::nullopt;
            }
        }
        if (piece.name.empty()) continue;
        if (piece.key.empty()) return std::nullopt;  // another slot's variable
        IntOperand variable;
        variable.variable = true;
        variable.key = piece.key;
        if (!addOperand(std::move(variable))) return std::nullopt;
    }
    if (!operandLast) return std::nullopt;
    if (e.operators.empty() && !e.operands[0].variable) return std::nullopt;
    return e;
}

bool BindIntOperand(VarStore& vars, IntOperand& operand, int32_t& value) {
    return vars.bindNum(operand.key, operand.binding) && VarStore::readBound(operand.binding, value);
}

std::optional<int32_t> EvalIntExpression(VarStore& vars, IntExpression& e) {
    const size_t count = e.operands.size();
    if (count == 2) {  // "#i + 1": with both operands not negative, one operation
        int32_t left, right;
        if (!ReadIntOperand(vars, e.operands[0], left) || !ReadIntOperand(vars, e.operands[1], right))
            return std::nullopt;
        if (left >= 0 && right >= 0) return eval_detail::ApplyOperator(e.operators[0], left, right);
    }
    eval_detail::PlainReduction reduction;
    for (size_t k = 0; k < count; ++k) {
        int32_t value;
        if (!ReadIntOperand(vars, e.operands[k], value)) return std::nullopt;
        const char next = k + 1 < count ? e.operators[k] : '\0';
        if (value < 0) {
            // "-5" joined after an operator is no plain text; at the start
            // its minus reads as 0 minus the digits, taken modulo 2^32.
            if (k != 0) return std::nullopt;
            if (count == 1) return value;
            reduction.take(0, '-');
            value = static_cast<int32_t>(0u - static_cast<uint32_t>(value));
        }
        if (!reduction.take(value, next)) return std::nullopt;  // division by zero
    }
    return reduction.value();
}

std::optional<IntSet> CompileIntSet(std::string_view preparedLine) {
    NumberSetForm form = CompileNumberSet(preparedLine);
    if (!form.plain) return std::nullopt;
    auto value = CompileIntExpression(form.value);
    if (!value) return std::nullopt;
    return IntSet{std::move(form.key), {}, std::move(*value)};
}

std::optional<IntCondition> CompileIntCondition(std::string_view preparedLine) {
    const ConditionForm form = CompileCondition(preparedLine);
    if (!form.simple) return std::nullopt;
    auto left = WordOperand(form.left);
    auto right = WordOperand(form.right);
    if (!left || !right) return std::nullopt;
    return IntCondition{std::move(*left), std::move(*right), ClassifyComparison(form.op)};
}

}  // namespace tamrel
