#pragma once
// Integer arithmetic on script text: + - * / and round brackets on 32-bit
// signed integers. A text may hold several expressions separated by a
// character that cannot belong to a word (a comma, say); each is computed on
// its own and the results are joined by single spaces ("10+5, 20*2" gives
// "15 40").
//
// All working data lives in the call; the evaluator may be used from any
// number of script threads at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamrel {

struct EvalResult {
    std::string result;   // results of the pieces joined by single spaces (Windows-1251 bytes)
    int code = 0;         // 0 success, -1..-6 error codes
    int position = 0;     // splitter index / 0 after a reduction / -1 after division by zero
};

// `callerCode` and `callerPosition` are what the caller had set before the call;
// they come back unchanged on the early return of the `h` step.
//
// A `position` above 0 after success means the last piece held no operator and
// was passed through uncomputed. Throws EIntError for -2147483648 / -1.
EvalResult EvalExpression(std::string_view text, int callerCode = 0, int callerPosition = 0);

// The same result as EvalExpression, worked out directly, for the common
// text of unsigned decimal numbers joined by + - * / with blanks between,
// the first perhaps with a minus ("12 + 3*4", "-5 + 2"); no value for any other text, which EvalExpression must take.
// Throws EIntError as EvalExpression does.
std::optional<EvalResult> EvalPlainArithmetic(std::string_view text);

// Text of an error code (-6..0), the fixed Russian texts as Windows-1251 bytes.
// Out-of-range codes give "".
std::string_view EvalErrorText(int code);

// The message of a failed evaluation on a line: linePrefix + "): " + the
// error's text + " (pos:" + position + ")", as UTF-8.
std::string EvalErrorMessage(const std::string& linePrefix, const EvalResult& r);

// Building blocks of EvalExpression, exposed for tests.
namespace eval_detail {

// Marker bytes that open and close a number token in postfix text.
inline constexpr char kNumOpen = '\xC0';
inline constexpr char kNumClose = '\xD9';

// Checks `text` (prepared: no blanks, lower case) from its first character and
// splits off the first piece. Separator characters that do not split are
// deleted from `text` in place. `position` receives the 1-based index of every
// character examined. Returns a negative error code, 0 when the whole text is
// one piece, or the length of the first piece (the separator follows it).
int SplitExpression(std::string& text, int& position);

// Converts one piece to postfix text with number tokens between kNumOpen and
// kNumClose and bare operators. The operator stack holds at most 16 entries.
std::string ToPostfix(std::string_view piece);

// Reduces postfix text to the decimal text of its value. Sets `position` to 0,
// or to -1 on a division by zero (the value is then "0").
std::string EvalPostfix(std::string_view postfix, int& position);

[[noreturn]] void ThrowDivisionOverflow();

// One operation with 32-bit wrap-around for + - *, truncation toward zero for /.
// Empty for a division by zero; throws EIntError for -2147483648 / -1.
inline std::optional<int32_t> ApplyOperator(char op, int32_t left, int32_t right) {
    const int64_t l = left, r = right;
    int64_t v = 0;
    switch (op) {
        case '+': v = l + r; break;
        case '-': v = l - r; break;
        case '*': v = l * r; break;
        case '/':
            if (right == 0) return std::nullopt;
            if (left == INT32_MIN && right == -1) ThrowDivisionOverflow();
            return left / right;  // truncates toward zero
        default: return 0;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Numbers joined by + - * / worked out as the postfix text is reduced: *
// and / first, each level from left to right, 32-bit wrap-around. Give it
// the numbers in order, each with the operator after it ('\0' after the
// last).
class PlainReduction {
public:
    // False after a division by zero. Throws EIntError for -2147483648 / -1.
    bool take(int32_t number, char next) {
        operands_[operandCount_++] = number;
        while (operatorCount_ > 0 && (next == '\0' || Level(next) <= Level(operators_[operatorCount_ - 1]))) {
            const auto value = ApplyOperator(operators_[--operatorCount_], operands_[operandCount_ - 2],
                                             operands_[operandCount_ - 1]);
            if (!value) return false;
            operands_[(--operandCount_) - 1] = *value;
        }
        if (next != '\0') operators_[operatorCount_++] = next;
        return true;
    }
    int32_t value() const { return operands_[0]; }

private:
    static int Level(char op) { return op == '*' || op == '/' ? 2 : 1; }

    int32_t operands_[3] = {};  // two levels of priority need no more
    char operators_[2] = {};
    int operandCount_ = 0, operatorCount_ = 0;
};


}  // namespace eval_detail
}  // namespace tamrel
