/*
 * Tests the integer expression evaluator, which removes blanks, splits the text into pieces at
 * separators, turns each piece into postfix with marked number tokens and reduces it with wrapping
 * 32-bit arithmetic, joining piece results with one space. EvalExpression returns a result text, a
 * code (0 on success, negative for a failure) and a position. Parameterised tables check that
 * whole path, and separate tests check each helper, the error texts, calls from two threads, and
 * that EvalPlainArithmetic agrees with EvalExpression on random texts.
 */
#include "values/eval_expression.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <ostream>
#include <string>
#include <thread>

#include "text/faults.h"

namespace tamrel {
namespace {

using eval_detail::ApplyOperator;
using eval_detail::EvalPostfix;
using eval_detail::kNumClose;
using eval_detail::kNumOpen;
using eval_detail::SplitExpression;
using eval_detail::ToPostfix;

// One table row: the input text, the expected result text and code, and optionally the expected
// position.
struct Case {
    std::string text;
    std::string result;
    int code;
    std::optional<int> position;  // checked when set
};

// gtest prints a failing parameter with this, so only the quoted input text appears in the report.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class EvalCases : public ::testing::TestWithParam<Case> {};

TEST_P(EvalCases, ResultCodeAndPosition) {
    const Case& c = GetParam();
    // Caller values that no successful or failing evaluation leaves in place.
    EvalResult r = EvalExpression(c.text, 99, 77);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.code, c.code);
    if (c.position) {
        EXPECT_EQ(r.position, *c.position);
    }
}

// Division truncates toward zero and runs left to right: "100/7*7" is 14*7 = 98, and "-7/2" is -3.
// Hex literals and results past 32 bits keep only their low 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, EvalCases,
    ::testing::Values(
        // "+-" becomes "-": 9/1*7 = 63, 2-4 = -2, 63 - (-6) = 69.
        Case{"((5+4)/(3+-2)*7)-(2-(-5+9))*3", "69", 0, 0},
        Case{"5*(-3)", "-15", 0, 0},
        Case{"-5", "-5", 0, 0},
        Case{"2-3-4", "-5", 0, 0},
        Case{"8/2/2", "2", 0, 0},
        Case{"100/7*7", "98", 0, 0},
        Case{"2+3*4", "14", 0, 0},
        Case{"2*3+4", "10", 0, 0},
        Case{"(2+3)*4", "20", 0, 0},
        Case{"7/2", "3", 0, 0},
        Case{"-7/2", "-3", 0, 0},
        Case{"(7)/(-2)", "-3", 0, 0},
        Case{"0x1F+1", "32", 0, 0},
        Case{"0X10*2", "32", 0, 0},
        Case{"(-0x10)", "-16", 0, 0},
        Case{"5+", "5", 0, 0},  // a missing operand counts as 0
        Case{"5--3", "8", 0, 0},
        // "+-" is rewritten before "--": "+--" -> "--" -> "+".
        Case{"5+--3", "8", 0, 0},
        // 32-bit wrap-around.
        Case{"2147483647+1", "-2147483648", 0, 0},
        Case{"(-2147483648)-1", "2147483647", 0, 0},
        Case{"65536*65536", "0", 0, 0},
        Case{"0xffffffff+2", "1", 0, 0},
        // Division by zero ends the reduction of that piece only.
        Case{"5/0", "0", 0, -1},
        Case{"(5/0)+3", "0", 0, -1},
        Case{"1+1,5/0", "2 0", 0, -1},
        Case{"5/0,1+1", "0 2", 0, 0},
        // h suffix.
        Case{"12h", "12", 0, 2},
        Case{"12H+1", "13", 0, 0},
        Case{"007h", "7", 0, 1},
        // Number tokens that are not integers read as 0; numbers beyond 32
        // bits keep their low 32 bits.
        Case{"1f+1", "1", 0, 0},
        Case{"2147483648+1", "-2147483647", 0, 0},
        Case{"4294967297*3", "3", 0, 0},
        Case{"-2147483648-1", "2147483647", 0, 0},
        Case{"0-2147483648", "-2147483648", 0, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Results of successive pieces are joined by one space, while blanks inside a piece are removed
// before splitting, which is why "10 20" gives "1020".
INSTANTIATE_TEST_SUITE_P(
    Pieces, EvalCases,
    ::testing::Values(
        Case{"10+5, 20*2", "15 40", 0, 0},
        Case{"10 20", "1020", 0, 4},  // blanks go before splitting
        Case{"1\t2", "1 2", 0, 1},
        Case{"1\xB8" "2", "1 2", 0, 1},  // code-page 127..191 separates
        Case{"(1+2);3", "", -6, 5},      // ")" must be followed by an operator or ")"
        Case{"5,+3", "8", 0, 0},         // a separator next to an operator is dropped
        Case{",5,", "5", 0, 2},
        // A value above 0 after success: the last piece held no operator.
        Case{"5", "5", 0, 1},
        Case{"abc", "abc", 0, 3},
        Case{"1+1,5", "2 5", 0, 1},
        Case{"5,1+1", "5 2", 0, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Codes seen here: -2 for a word character, -3 for an unmatched ")", -4 for an unclosed "(", -5
// for a missing operand, and -6 when a number and a bracket meet with no operator between them.
// Pieces reduced before the failing one stay in the result, as in "1,2)" giving "1 ".
INSTANTIATE_TEST_SUITE_P(
    Errors, EvalCases,
    ::testing::Values(
        Case{"5*-3", "", -5, 2},
        Case{"5---3", "", -5, 2},  // "---" -> "+-", which is not rewritten again
        Case{"()", "", -5, 1},
        Case{"(+3)", "", -5, 1},
        Case{"(3+)", "", -5, 4},
        Case{"(2+3", "", -4, 4},
        Case{"2+3)", "", -3, 4},
        Case{"(1,2)", "", -4, 3},
        Case{"1),(2", "", -6, 2},
        Case{"1,2)", "1 ", -3, 2},
        Case{"1+1,(2", "2 ", -4, 2},
        Case{"5(3)", "", -6, 2},
        Case{"(3)5", "", -6, 3},
        Case{"#x+1", "", -2, 1},
        Case{"5=3", "", -2, 2},
        Case{"5+\xC0", "", -2, 3},  // Cyrillic letters are word characters
        Case{"world", "", -2, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// When the text is not an expression, the caller's code and position (-3 and 42 here) come back
// untouched along with the text itself.
TEST(EvalExpression, TextNotAnExpressionComesBackUnchanged) {
    for (const char* text : {"hello", "hello world", "1fh", "ffh", "2+ h", "99999999999h"}) {
        EvalResult r = EvalExpression(text, -3, 42);
        EXPECT_EQ(r.result, text);
        EXPECT_EQ(r.code, -3) << text;
        EXPECT_EQ(r.position, 42) << text;
    }
}

// INT_MIN / -1 cannot be represented in an int, so instead of wrapping the evaluator throws
// EIntError. "0x80000000" reads as INT_MIN once cut to 32 bits, so it throws as well.
TEST(EvalExpression, MinIntDividedByMinusOneThrows) {
    EXPECT_THROW(EvalExpression("(-2147483648)/(-1)"), EIntError);
    EXPECT_THROW(EvalExpression("-2147483648/(0-1)"), EIntError);
    EXPECT_THROW(EvalExpression("0x80000000/(-1)"), EIntError);
    EXPECT_EQ(EvalExpression("(-2147483648)/1").result, "-2147483648");
}

TEST(EvalExpression, OperatorStackHoldsSixteenEntries) {
    // Sixteen "(" fill the stack, so the "+" is lost and the last token
    // gives the value; with one "(" fewer the "+" is kept.
    const std::string full = std::string(16, '(') + "1+2" + std::string(16, ')');
    const std::string room = std::string(15, '(') + "1+2" + std::string(15, ')');
    EXPECT_EQ(EvalExpression(full).result, "2");
    EXPECT_EQ(EvalExpression(room).result, "3");
}

// 201 terms joined by 200 "+" operators check that piece length has no limit; left-to-right
// reduction keeps the operator stack shallow, so the sixteen-entry limit is never reached.
TEST(EvalExpression, LongPiecesAreComputedWhole) {
    std::string text = "0";
    for (int i = 0; i < 200; ++i) text += "+1";
    EvalResult r = EvalExpression(text);
    EXPECT_EQ(r.result, "200");
    EXPECT_EQ(r.code, 0);
}

// Each known code selects a fixed text, and codes outside that set (-7 and 1 here) give an empty
// string.
TEST(EvalErrorText, CodesSelectTheirTexts) {
    EXPECT_EQ(EvalErrorText(0), "\xc2\xf1\xe5\x20\xee\xea\x2e");
    EXPECT_EQ(EvalErrorText(-1), "\xc4\xe5\xeb\xe5\xed\xe8\xe5\x20\xed\xe0\x20\xed\xf3\xeb\xfc");
    EXPECT_EQ(EvalErrorText(-4),
              "\xcd\xe5\xf2\x20\xe7\xe0\xea\xf0\xfb\xe2\xe0\xfe\xf9\xe5\xe9\x20\xf1\xea\xee\xe1\xea\xe8");
    EXPECT_EQ(EvalErrorText(-6),
              "\xcf\xf0\xee\xef\xf3\xf9\xe5\xed\xee\x20\xe4\xe5\xe9\xf1\xf2\xe2\xe8\xe5");
    EXPECT_EQ(EvalErrorText(-7), "");
    EXPECT_EQ(EvalErrorText(1), "");
}

// Builds a number token as ToPostfix emits it: the digits between the kNumOpen and kNumClose
// markers.
std::string Tok(const std::string& digits) { return kNumOpen + digits + kNumClose; }

// In "2-3-4" the first "-" is emitted before 4, which shows left associativity; in "2+3*4" the "*"
// comes first because it binds tighter. "(-3)" becomes one signed token.
TEST(ToPostfix, MarkersAndOperatorOrder) {
    EXPECT_EQ(ToPostfix("2-3-4"), Tok("2") + Tok("3") + "-" + Tok("4") + "-");
    EXPECT_EQ(ToPostfix("2+3*4"), Tok("2") + Tok("3") + Tok("4") + "*+");
    EXPECT_EQ(ToPostfix("5*(-3)"), Tok("5") + Tok("-3") + "*");
    // A leading minus is an operator, not a sign.
    EXPECT_EQ(ToPostfix("-5"), Tok("5") + "-");
    EXPECT_EQ(ToPostfix("(1+2)*3"), Tok("1") + Tok("2") + "+" + Tok("3") + "*");
}

// Position is overwritten, not kept: 0 when the reduction finishes and -1 when a division by zero
// stops it. An empty postfix text reduces to "0".
TEST(EvalPostfix, ReducesAndReportsPosition) {
    int position = 7;
    EXPECT_EQ(EvalPostfix(Tok("5") + "-", position), "-5");
    EXPECT_EQ(position, 0);
    EXPECT_EQ(EvalPostfix(Tok("-3") + Tok("-4") + "*", position), "12");
    EXPECT_EQ(EvalPostfix("", position), "0");
    EXPECT_EQ(EvalPostfix(Tok("9") + Tok("0") + "/" + Tok("2") + "+", position), "0");
    EXPECT_EQ(position, -1);
    // Malformed text is reduced without reading outside it.
    for (const std::string& junk : {std::string("+-*/"), std::string(1, kNumClose) + "+",
                                    std::string(1, kNumOpen) + "-", Tok("1") + kNumClose + "*"}) {
        EXPECT_NO_THROW(EvalPostfix(junk, position));
    }
}

// Wrapping works modulo 2^32: 0x10000 * 0x10001 = 0x100010000, and its low 32 bits are 0x10000.
// Division by zero gives nullopt rather than throwing; only INT_MIN / -1 throws.
TEST(ApplyOperator, WrapsAndTruncates) {
    EXPECT_EQ(ApplyOperator('+', INT_MAX, 1), INT_MIN);
    EXPECT_EQ(ApplyOperator('-', INT_MIN, 1), INT_MAX);
    EXPECT_EQ(ApplyOperator('*', 0x10000, 0x10001), 0x10000);
    EXPECT_EQ(ApplyOperator('*', -3, 5), -15);
    EXPECT_EQ(ApplyOperator('/', -7, 2), -3);
    EXPECT_EQ(ApplyOperator('/', 7, -2), -3);
    EXPECT_EQ(ApplyOperator('/', 5, 0), std::nullopt);
    EXPECT_THROW(ApplyOperator('/', INT_MIN, -1), EIntError);
}

// For "10+5,20*2" the call returns 4, the length of the first piece, and leaves position just past
// the comma. For "5,+3" the comma next to "+" is deleted in place, the call returns 0 and position
// stops at the end of "5+3".
TEST(SplitExpression, SplitsAndDeletesInPlace) {
    int position = 0;
    std::string text = "10+5,20*2";
    EXPECT_EQ(SplitExpression(text, position), 4);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(text, "10+5,20*2");

    text = "5,+3";
    EXPECT_EQ(SplitExpression(text, position), 0);
    EXPECT_EQ(text, "5+3");
    EXPECT_EQ(position, 3);

    text = "";
    position = 11;
    EXPECT_EQ(SplitExpression(text, position), 0);
    EXPECT_EQ(position, 11);  // nothing scanned
}

// Each thread counts into its own variable, so a wrong result can only come from state shared
// inside the evaluator.
TEST(EvalExpression, ConcurrentCallsDoNotDisturbEachOther) {
    auto run = [](const char* text, const char* expected, int* failures) {
        for (int i = 0; i < 3000; ++i)
            if (EvalExpression(text).result != expected) ++*failures;
    };
    int failuresA = 0, failuresB = 0;
    std::thread a(run, "((5+4)/(3+-2)*7)-(2-(-5+9))*3", "69", &failuresA);
    std::thread b(run, "10+5, 20*2, 0x1f-1", "15 40 30", &failuresB);
    a.join();
    b.join();
    EXPECT_EQ(failuresA, 0);
    EXPECT_EQ(failuresB, 0);
}

// The direct path must agree with the evaluator on every text it takes, and
// take the plain texts it is meant for.
TEST(EvalPlainArithmetic, AgreesWithTheEvaluator) {
    // A fixed seed makes every run produce the same random texts, so a failing text can be
    // reproduced.
    std::mt19937 gen(12345);
    // The pieces mix plain numbers and operators with things the direct path must refuse: "(", a
    // signed "-5", letters, the "h" suffix, hex, a comma and an empty piece.
    const std::string pieces[] = {"0", "7", "12", "007", "4294967295", "2147483648", "99999999999", "+", "-", "*",
                                  "/", " ", "  ", "(", "-5", "a", "1h", "0x1f", ",", ""};
    int taken = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = 1 + static_cast<int>(gen() % 7);
        for (int k = 0; k < length; ++k) text += pieces[gen() % std::size(pieces)];
        std::optional<EvalResult> plain;
        bool plainThrew = false, fullThrew = false;
        try { plain = EvalPlainArithmetic(text); } catch (const EIntError&) { plainThrew = true; }
        // A text is compared only when the direct path takes it, either by returning a result or
        // by throwing; a nullopt means it declined.
        if (!plain && !plainThrew) continue;
        ++taken;
        EvalResult full;
        try { full = EvalExpression(text); } catch (const EIntError&) { fullThrew = true; }
        // Both paths must throw together. ASSERT ends the test here, because comparing results
        // after a mismatch would mean nothing.
        ASSERT_EQ(plainThrew, fullThrew) << '"' << text << '"';
        if (plainThrew) continue;
        EXPECT_EQ(plain->result, full.result) << '"' << text << '"';
        EXPECT_EQ(plain->code, full.code) << '"' << text << '"';
        EXPECT_EQ(plain->position, full.position) << '"' << text << '"';
    }
    // Makes sure more than 1000 of the 20000 texts reached the comparison, so agreement is not
    // reached by declining almost everything.
    EXPECT_GT(taken, 1000);
    // Accepted texts include blanks, mixed precedence, division by zero, and "1 2 + 3", which
    // reads as "12+3" once blanks are removed.
    for (const char* text : {"1 + 2", "12", "3*4-5/2", "7 / 0", "1 2 + 3"}) EXPECT_TRUE(EvalPlainArithmetic(text)) << text;
    // A leading minus, a trailing operator, brackets, "+-", letters, an empty text and a comma all
    // send the text to the full evaluator.
    for (const char* text : {"-1", "1 +", "(1)", "1+-2", "a", "", "1, 2"}) EXPECT_FALSE(EvalPlainArithmetic(text)) << text;
}

}  // namespace
}  // namespace tamrel
