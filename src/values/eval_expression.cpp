#include "values/eval_expression.h"

#include <cstddef>
#include <string>

#include "text/faults.h"
#include "text/int_conv.h"
#include "text/text1251.h"
#include "text/word_chars.h"

namespace tamrel {
namespace {

// Indexed by code + 6. The last entry is never selected by a code.
constexpr std::string_view kErrorTexts[] = {
    // missing operation
    "\xcf\xf0\xee\xef\xf3\xf9\xe5\xed\xee\x20\xe4\xe5\xe9\xf1\xf2\xe2\xe8\xe5",
    // missing value
    "\xcf\xf0\xee\xef\xf3\xf9\xe5\xed\xee\x20\xe7\xed\xe0\xf7\xe5\xed\xe8\xe5",
    // no closing bracket
    "\xcd\xe5\xf2\x20\xe7\xe0\xea\xf0\xfb\xe2\xe0\xfe\xf9\xe5\xe9\x20\xf1\xea\xee\xe1\xea\xe8",
    // no opening bracket
    "\xcd\xe5\xf2\x20\xee\xf2\xea\xf0\xfb\xe2\xe0\xfe\xf9\xe5\xe9\x20\xf1\xea\xee\xe1\xea\xe8",
    // character not recognised
    "\xd1\xe8\xec\xe2\xee\xeb\x20\xed\xe5\x20\xf0\xe0\xf1\xef\xee\xe7\xed\xe0\xed",
    // division by zero
    "\xc4\xe5\xeb\xe5\xed\xe8\xe5\x20\xed\xe0\x20\xed\xf3\xeb\xfc",
    // all fine
    "\xc2\xf1\xe5\x20\xee\xea\x2e",
    "two exp...",
};

bool In(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

bool IsArith(char c) { return In("*+-/", c); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexLetter(char c) { return c >= 'a' && c <= 'f'; }

// The characters a word of an expression may consist of.
bool IsExprChar(char c) { return In("()*+-/", c) || IsDigit(c) || IsHexLetter(c) || c == 'x'; }

// Operator table; -1 for anything that is not an operator.
int Priority(char c) {
    switch (c) {
        case '(': return 0;
        case '=': case ')': return 1;
        case '+': case '-': return 2;
        case '*': case '/': return 3;
        default: return -1;
    }
}

// Pending operators of one conversion. A push onto a full stack is lost and
// a pop of an empty stack yields nothing.
class OperatorStack {
public:
    void Push(char c) {
        if (count_ < kCapacity) items_[count_++] = c;
    }
    std::optional<char> Pop() {
        if (count_ == 0) return std::nullopt;
        return items_[--count_];
    }
    std::optional<char> Top() const {
        if (count_ == 0) return std::nullopt;
        return items_[count_ - 1];
    }

private:
    static constexpr int kCapacity = 16;
    char items_[kCapacity] = {};
    int count_ = 0;
};

// Replaces every occurrence of `from`, left to right, without rescanning
// the replacement.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s.substr(i, from.size()) == from) {
            out += to;
            i += from.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::string Prepare(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ') s += c;
    s = ReplaceAll(s, "+-", "-");
    s = ReplaceAll(s, "--", "+");
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Rewrites "<decimal>h" as the decimal number. False when an `h` is not
// preceded by a decimal integer; the text is then not an expression.
bool ResolveHSuffixes(std::string& s) {
    for (size_t h = s.find('h'); h != std::string::npos; h = s.find('h')) {
        size_t start = h;
        while (start > 0 && (IsDigit(s[start - 1]) || IsHexLetter(s[start - 1]))) --start;
        if (start == h) return false;
        auto value = TryStrToInt(std::string_view(s).substr(start, h - start));
        if (!value) return false;
        s.replace(start, h + 1 - start, std::to_string(*value));
    }
    return true;
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (IsHexLetter(c)) return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a number token: optional sign, then decimal digits or "0x" and hex
// digits. A number beyond 32 bits keeps its low 32 bits, so 2147483648 reads
// as -2147483648 and 0xffffffff as -1. The empty text is 0; a token that is
// not such an integer (1f, x5) also reads as 0.
int32_t ReadOperand(std::string_view t) {
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    if (hex) t.remove_prefix(2);
    if (t.empty()) return 0;
    const uint32_t base = hex ? 16 : 10;
    uint32_t bits = 0;  // the value modulo 2^32
    for (char c : t) {
        int d = HexValue(c);
        if (d < 0 || static_cast<uint32_t>(d) >= base) return 0;
        bits = bits * base + static_cast<uint32_t>(d);
    }
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

// The first operator that is not the sign of a number token.
size_t FindOperator(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (IsArith(s[i]) && (i == 0 || s[i - 1] != eval_detail::kNumOpen)) return i;
    return std::string::npos;
}

struct Token {
    size_t start;            // index of the opening marker, or `end` when missing
    std::string_view text;   // between the markers
};

// The number token that ends right before `end`; missing (empty text,
// starting at `end`) when there is none.
Token TokenBefore(const std::string& s, size_t end) {
    if (end == 0 || s[end - 1] != eval_detail::kNumClose) return {end, {}};
    for (size_t q = end - 1; q-- > 0;) {
        if (s[q] == eval_detail::kNumOpen)
            return {q, std::string_view(s).substr(q + 1, end - 2 - q)};
        if (s[q] == eval_detail::kNumClose) break;
    }
    return {end, {}};
}

}  // namespace

std::string_view EvalErrorText(int code) {
    if (code < -6 || code > 0) return {};
    return kErrorTexts[code + 6];
}

namespace eval_detail {

void ThrowDivisionOverflow() { throw EIntError("Integer overflow: -2147483648 / -1"); }

int SplitExpression(std::string& s, int& position) {
    int opened = 0, closed = 0;
    size_t i = 0;
    while (i < s.size()) {
        position = static_cast<int>(i + 1);
        const char c = s[i];
        const bool hasPrev = i > 0, hasNext = i + 1 < s.size();
        const char prev = hasPrev ? s[i - 1] : '\0';
        const char next = hasNext ? s[i + 1] : '\0';
        if (!IsWordChar(c)) {
            if (hasPrev && hasNext && IsWordChar(prev) && !IsArith(prev) && IsWordChar(next) &&
                !IsArith(next)) {
                if (opened > closed) return -4;
                if (opened < closed) return -3;
                return static_cast<int>(i);  // length of the piece before the separator
            }
            s.erase(i, 1);
            continue;
        }
        if (!IsExprChar(c)) return -2;
        if (IsArith(c) && hasNext && IsArith(next)) return -5;
        if (c == '(') {
            ++opened;
            if (hasNext && In(")*+/", next)) return -5;
            if (hasPrev && !In("(*+-/", prev)) return -6;
        } else if (c == ')') {
            ++closed;
            if (hasPrev && IsArith(prev)) return -5;
            if (hasNext && !In(")*+-/", next)) return -6;
        }
        ++i;
    }
    if (opened > closed) return -4;
    if (opened < closed) return -3;
    return 0;
}

// Pieces of any length are converted whole: positions here are not limited
// to 8 bits. A character that is not in the operator table is taken as part
// of a number, so the markers always come in pairs.
std::string ToPostfix(std::string_view piece) {
    OperatorStack stack;
    std::string out;
    out.reserve(piece.size() * 2 + 2);
    bool inNumber = false;
    for (size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        const int priority = Priority(c);
        if (priority >= 0) {
            if (inNumber) {
                out += kNumClose;
                inNumber = false;
            }
            if (c == ')') {
                while (auto top = stack.Pop()) {
                    if (*top == '(') break;
                    out += *top;
                }
            } else if (c == '(') {
                stack.Push(c);
            } else {
                for (auto top = stack.Top(); top && priority <= Priority(*top); top = stack.Top())
                    out += *stack.Pop();
                stack.Push(c);
            }
        } else {
            if (!inNumber) {
                out += kNumOpen;
                // "(-5": the minus is the sign of the number.
                if (stack.Top() == '-' && i >= 2 && piece[i - 2] == '(') out += *stack.Pop();
                inNumber = true;
            }
            out += c;
        }
    }
    if (inNumber) out += kNumClose;
    while (auto top = stack.Pop()) out += *top;
    return out;
}

std::string EvalPostfix(std::string_view postfix, int& position) {
    position = 0;
    std::string s(postfix);
    for (size_t k = FindOperator(s); k != std::string::npos; k = FindOperator(s)) {
        const Token right = TokenBefore(s, k);
        const Token left = TokenBefore(s, right.start);
        auto value = ApplyOperator(s[k], ReadOperand(left.text), ReadOperand(right.text));
        if (!value) {
            position = -1;
            return "0";
        }
        std::string token;
        token += kNumOpen;
        token += std::to_string(*value);
        token += kNumClose;
        s.replace(left.start, k + 1 - left.start, token);
    }
    // Normally one token is left. Operators lost to a full stack can leave
    // several; the last one then gives the value.
    const size_t close = s.rfind(kNumClose);
    if (close == std::string::npos) return "0";
    const Token last = TokenBefore(s, close + 1);
    if (last.start > close) return "0";
    return std::to_string(ReadOperand(last.text));
}

}  // namespace eval_detail

EvalResult EvalExpression(std::string_view text, int callerCode, int callerPosition) {
    using namespace eval_detail;
    EvalResult r;
    r.code = callerCode;
    r.position = callerPosition;

    std::string s = Prepare(text);
    if (!ResolveHSuffixes(s)) {
        r.result = std::string(text);
        return r;
    }

    for (;;) {
        const int split = SplitExpression(s, r.position);
        if (split < 0) {
            r.code = split;
            return r;
        }
        std::string rest;
        if (split > 0) {
            rest = s.substr(static_cast<size_t>(split) + 1);
            s.resize(static_cast<size_t>(split));
        }
        if (s.find_first_of("*+-/") != std::string::npos)
            r.result += EvalPostfix(ToPostfix(s), r.position);
        else
            r.result += s;
        if (split == 0) break;
        r.result += ' ';
        s = std::move(rest);
    }
    r.code = 0;
    return r;
}

std::optional<EvalResult> EvalPlainArithmetic(std::string_view text) {
    // Blanks go first, as in the preparation: digits on both sides of one
    // join into one number.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ') s += c;
    // A leading minus reads as a missing first operand, which is 0.
    if (s.size() > 1 && s[0] == '-') s.insert(0, 1, '0');
    if (s.empty() || !IsDigit(s.front()) || !IsDigit(s.back())) return std::nullopt;
    for (size_t k = 1; k < s.size(); ++k)
        if (!IsDigit(s[k]) && !(IsArith(s[k]) && IsDigit(s[k - 1]))) return std::nullopt;
    EvalResult r;
    // Numbers and operators alternate, starting and ending with a number.
    eval_detail::PlainReduction reduction;
    bool anyOperator = false;
    size_t i = 0;
    while (i < s.size()) {
        uint32_t bits = 0;  // read as a number token is: the value modulo 2^32
        for (; i < s.size() && IsDigit(s[i]); ++i) bits = bits * 10 + static_cast<uint32_t>(s[i] - '0');
        const char next = i == s.size() ? '\0' : s[i++];
        if (!reduction.take(static_cast<int32_t>(bits), next)) {
            r.position = -1;
            r.result = "0";
            return r;
        }
        anyOperator = anyOperator || next != '\0';
    }
    if (!anyOperator) {
        r.result = std::move(s);
        r.position = static_cast<int>(r.result.size());
        return r;
    }
    r.result = std::to_string(reduction.value());
    return r;
}

std::string EvalErrorMessage(const std::string& linePrefix, const EvalResult& r) {
    return linePrefix + "): " + Utf8From1251(EvalErrorText(r.code)) + " (pos:" + std::to_string(r.position) + ")";
}

}  // namespace tamrel
