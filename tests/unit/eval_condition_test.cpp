#include "values/eval_condition.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/faults.h"
#include "unit/script_fixture.h"

namespace tamrel {
namespace {

using testing::ScriptFixture;

class ConditionTest : public ::testing::Test {
protected:
    TScanThread& t() { return *fx.slot(0); }
    bool eval(const std::string& line) { return EvalCondition(t(), line); }

    // The condition went through without a message and without stopping.
    void expectNoError(const std::string& line) {
        EXPECT_TRUE(fx.boxes().empty()) << line << ": " << fx.boxes().front().text;
        EXPECT_FALSE(t().StopFlag) << line;
    }

    // The condition stopped the script with one box showing `text`.
    void expectStoppedWith(const std::string& line, const std::string& text) {
        EXPECT_FALSE(eval(line)) << line;
        EXPECT_TRUE(t().StopFlag) << line;
        const auto boxes = fx.boxes();
        ASSERT_EQ(boxes.size(), 1u) << line;
        EXPECT_EQ(boxes[0].caption, "Tamrel Error Message");
        EXPECT_EQ(boxes[0].text, text) << line;
    }

    ScriptFixture fx;
};

// ---- conditions on literal words --------------------------------------------

struct Case {
    std::string line;
    bool expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ConditionCases : public ConditionTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ConditionCases, ValueWithoutError) {
    const Case& c = GetParam();
    EXPECT_EQ(eval(c.line), c.expected) << c.line;
    expectNoError(c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Comparisons, ConditionCases,
    ::testing::Values(
        Case{"if 1 < 2", true}, Case{"if 2 < 1", false}, Case{"if 2 < 2", false},
        Case{"if 2 <= 2", true}, Case{"if 3 <= 2", false},
        Case{"if 3 > 2", true}, Case{"if 2 > 2", false},
        Case{"if 2 >= 2", true}, Case{"if 1 >= 2", false},
        // Signed 32-bit: $FFFFFFFF is -1.
        Case{"if -5 < 3", true}, Case{"if $FFFFFFFF < 0", true},
        // A leading zero reads as hexadecimal: 010 is 16.
        Case{"if 16 = 010", true}, Case{"if 10 = 010", false},
        Case{"if 5 == 5", true}, Case{"if 5 = 6", false},
        // Two integers compare as numbers, not as text ("10" contains "1").
        Case{"if 10 = 1", false}, Case{"if 10 <> 1", true}, Case{"if 7 <> 7", false},
        Case{"if 0x10 = 16", true},
        // Otherwise: case-insensitive containment of the right side in the left.
        Case{"if Bobby = bob", true}, Case{"if Bobby <> bob", false},
        Case{"if bob = Bobby", false}, Case{"if bob <> Bobby", true},
        Case{"if abc = ABC", true}, Case{"if 10 = x", false},
        // An empty right side is never contained.
        Case{"if abc =", false}, Case{"if abc <>", true},
        // Any other word starting with <, = or > means "not equal".
        Case{"if 5 => 5", false}, Case{"if 5 =< 6", true}, Case{"if 5 >< 6", true},
        Case{"if 5 <<>> 5", false}, Case{"if abc =/= b", false}));

INSTANTIATE_TEST_SUITE_P(
    Chains, ConditionCases,
    ::testing::Values(
        Case{"if 1 = 1 and 2 = 3", false}, Case{"if 1 = 1 and 2 = 2", true},
        Case{"if 1 = 2 or 2 = 2", true}, Case{"if 1 = 2 or 2 = 3", false},
        Case{"if 1 = 1 xor 2 = 2", false}, Case{"if 1 = 1 xor 2 = 3", true},
        Case{"IF 1 = 1 AND 2 = 3", false}, Case{"if 1 = 2 Or 2 = 2", true},
        // No priority: strictly left to right.
        Case{"if 1 = 1 or 1 = 2 and 1 = 2", false},
        Case{"if 1 = 2 and 1 = 2 or 1 = 1", true},
        Case{"if 1 = 1 xor 1 = 1 or 1 = 2", false},
        // Extra blanks and tabs between words.
        Case{"if   1 =\t1    and  2 = 2", true},
        // A lone result digit, alone or in a chain.
        Case{"if 1", true}, Case{"if 0", false},
        Case{"if 1 and 0", false}, Case{"if 0 or 1", true},
        // An operator with nothing after it counts as false.
        Case{"if 1 = 1 and", false}, Case{"if 1 = 1 or", true}));

INSTANTIATE_TEST_SUITE_P(
    Brackets, ConditionCases,
    ::testing::Values(
        Case{"if (1 = 1)", true}, Case{"if (1 = 2)", false},
        Case{"if 1 = 1 or (1 = 2 and 1 = 2)", true},
        Case{"if (1 = 1 or 1 = 2) and 1 = 2", false},
        Case{"if (1 = 2 and 1 = 1) or 1 = 1", true},
        Case{"if ((1 = 1) and (2 = 2 xor 1 = 1)) or 1 = 2", false},
        Case{"if ((1 = 1) and (2 = 2 xor 1 = 2)) or 1 = 2", true},
        // The digit replaces the bracket with blanks around it.
        Case{"if (1 = 1)and(1 = 2)", false}, Case{"if (1 = 1)or(1 = 2)", true},
        // A bracket's digit is a value like any other.
        Case{"if (1 < 2) = 1", true},
        // An unmatched "(" stays part of its word: "(1" is no integer, and
        // "(1" contains "1".
        Case{"if (1 = 1", true}, Case{"if (2 = 1", false}));

// "&&", "||" and "!=" are separator characters, read as the words they stand for.
INSTANTIATE_TEST_SUITE_P(
    SymbolOperators, ConditionCases,
    ::testing::Values(Case{"if 1 != 2", true}, Case{"if 1 != 1", false}, Case{"if 5!=5", false},
                      Case{"if 1 = 1 && 2 = 3", false},
                      Case{"if 1 = 2 || 2 = 2", true}, Case{"if (1 = 1&&2 = 2)||1 = 2", true}));

INSTANTIATE_TEST_SUITE_P(
    LegacyRandom, ConditionCases,
    // "random 1" always draws 0.
    ::testing::Values(Case{"if random 1 = 0", true}, Case{"if 1 = 1 and random 1 > 0", false}));

// ---- errors ---------------------------------------------------------------------

TEST_F(ConditionTest, ClosingBracketWithoutOpeningOneStopsTheScript) {
    expectStoppedWith("if 1 = 1 )", "Can't find ')'");
}

TEST_F(ConditionTest, BracketsInTheWrongOrderStopTheScript) {
    expectStoppedWith("if )1 = 1(", "Can't find ')'");
}

TEST_F(ConditionTest, ClosingBracketMessageFollowsTheInterfaceLanguage) {
    fx.messages.setLanguageBase(Messages::BaseOfLanguageCode("ru"));
    expectStoppedWith("if (1 = 1) )", "Не могу найти открывающую скобку.");
}

TEST_F(ConditionTest, WordAfterATestThatIsNoOperatorIsASyntaxError) {
    for (const std::string line : {"if 2 > 1 foo", "if 1 = 1 and 2 > 1 2", "if (2 > 1 foo) or 1 = 1"}) {
        ScriptFixture fresh;
        EXPECT_FALSE(EvalCondition(*fresh.slot(0), line)) << line;
        EXPECT_TRUE(fresh.slot(0)->StopFlag) << line;
        const auto boxes = fresh.boxes();
        ASSERT_EQ(boxes.size(), 1u) << line;
        EXPECT_EQ(boxes[0].caption, "Tamrel Error Message");
        EXPECT_EQ(boxes[0].text, "Syntax error (Exp1)");
    }
}

TEST_F(ConditionTest, MalformedLegacyRandomStopsTheScript) {
    expectStoppedWith("if random abc = 0", "Can't define Random parameter");
}

TEST_F(ConditionTest, NonIntegerOperandsOfOrderingsAreConversionFaults) {
    for (const std::string line : {"if abc < 5", "if 5 >= abc", "if 5 <= ", "if 1 = 1 and 2 > 1.5"}) {
        EXPECT_THROW(eval(line), EConvertError) << line;
    }
    EXPECT_TRUE(fx.boxes().empty());
}

TEST_F(ConditionTest, NonIntegerCoordinatesAndColoursAreConversionFaults) {
    for (const std::string line : {"if abc 10 255", "if 10 abc 255", "if 10 10 red", "if 10 10", "if 10 10 0 white"}) {
        EXPECT_THROW(eval(line), EConvertError) << line;
    }
}

// ---- colour of a screen point ------------------------------------------------

class ColourTest : public ConditionTest {
protected:
    void SetUp() override {
        platform::sim::SimWindow w;
        w.className = "Ultima Online";
        w.rect = {100, 200, 740, 680};
        t().RunWorkWindow = fx.desktop.addWindow(w);
        fx.desktop.setPixel({110, 220}, kColour);  // client point (10, 20)
        fx.desktop.setPixel({10, 20}, 0x00FF00);   // the same numbers as a screen point
    }
    // Red 0x56, green 0x34, blue 0x12.
    static constexpr platform::Colour kColour = 0x123456;
};

TEST_F(ColourTest, PointIsRelativeToTheWorkWindowUnlessAbs) {
    const Case cases[] = {
        {"if 10 20 1193046", true},        // 0x123456 in decimal
        {"if 10 20 1193047", false},
        {"if 10 20 0123456", true},        // leading zero: hexadecimal
        {"if 10 20 65280", false},         // the colour of screen point (10, 20)
        {"if 110 220 1193046 abs", true},
        {"if 10 20 65280 ABS", true},
        {"if 10 20 1193046 abs", false},
        {"if 10 20 1193046 and 1 = 2", false},  // three words, then a chain
        {"if 10 20 1193046 or 1 = 2", true},
        {"if 10 20 65280 abs or 1 = 2", true},  // four words, then a chain
        {"if 1 = 2 or 10 20 1193046", true},
        {"if (10 20 1193046) and 110 220 1193046 abs", true},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.line), c.expected) << c.line;
    expectNoError("colour tests");
}

TEST_F(ColourTest, RangeBoundsEachComponentAndMayBeGivenEitherWayRound) {
    const Case cases[] = {
        {"if 10 20 0x101010 0x606060", true},
        {"if 10 20 0x606060 0x101010", true},
        {"if 10 20 0x123456 0x123456", true},  // bounds are inclusive
        {"if 10 20 0x123457 0x606060", false},  // red just below the lower bound
        {"if 10 20 0x101010 0x603360", false},  // green just above the upper bound
        {"if 10 20 0x131010 0x606060", false},  // blue just below the lower bound
        // Each component lies between the bounds, but neither colour is the
        // lower bound of all three.
        {"if 10 20 0x104050 0x203060", false},
        // Relative to the work window: screen point (10, 20) is pure green.
        {"if 10 20 0x00FF00 0x00FF00", false},
        {"if 10 20 0x101010 0x606060 and 1 = 1", true},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.line), c.expected) << c.line;
    expectNoError("range tests");
}

// ---- last server message -----------------------------------------------------------

// No client is bound, so the last message reads "error".
TEST_F(ConditionTest, LastMessageContainsTheRestOfTheLine) {
    const Case cases[] = {
        {"if lastmsg error", true},
        {"if lastmsg ErRoR", true},
        {"if lastmsg rro", true},
        {"if lastmsg too heavy", false},
        // The whole rest is the text looked for: no operator follows.
        {"if lastmsg error or 1 = 1", false},
        // With an operator in word 2 it is an ordinary comparison.
        {"if lastmsg = err", true},
        {"if lastmsg <> err", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.line), c.expected) << c.line;
}

// ---- words substituted before the test ---------------------------------------------

TEST_F(ConditionTest, VariablesAreSubstituted) {
    t().Vars.setNum("a", 16);
    t().Vars.setStr("name", "Bobby");
    const Case cases[] = {
        {"if #a = 010", true},
        {"if #a > 15 and #a < 17", true},
        {"if #A >= 17", false},
        {"if $name = bob", true},
        {"if $name <> bob", false},
        {"if $name = #a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.line), c.expected) << c.line;
    expectNoError("variables");
}

TEST_F(ConditionTest, BracketIsReducedBeforeTheChain) {
    const std::string line = "while (#a > 1 and #a < 3) or #a = 5";
    const std::pair<int, bool> cases[] = {{2, true}, {5, true}, {4, false}, {1, false}};
    for (const auto& [a, expected] : cases) {
        t().Vars.setNum("a", a);
        EXPECT_EQ(eval(line), expected) << "#a = " << a;
    }
    expectNoError(line);
}

TEST_F(ConditionTest, ReservedWordsOfTheClock) {
    fx.desktop.setLocalTime({2024, 5, 6, 23, 45, 0, 0});
    t().Vars.setNum("count", 0);
    EXPECT_TRUE(eval("if hour = 23 and min = 45 or #count = 100"));
    fx.desktop.setLocalTime({2024, 5, 6, 23, 44, 0, 0});
    EXPECT_FALSE(eval("if hour = 23 and min = 45 or #count = 100"));
    t().Vars.setNum("count", 100);
    EXPECT_TRUE(eval("if hour = 22 and min = 45 or #count = 100"));
    expectNoError("clock");
}

}  // namespace
}  // namespace tamrel
