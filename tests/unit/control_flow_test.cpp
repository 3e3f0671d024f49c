// Block commands run as scripts on the simulated desktop: the lines each
// script visits, the values its loops leave and the messages of broken
// blocks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "unit/script_fixture.h"

namespace tamrel {
namespace {

using testing::ScriptFixture;
using Lines = std::vector<std::string>;

// Line indices slot 0 started, in order.
std::vector<int> Path(ScriptFixture& fx) {
    // Tests the block commands (if and else, while, for, repeat, break, continue, goto, gosub and
    // return) by running scripts through ScriptFixture. Each test checks which lines started, the
    // values left and any message boxes. Path reads the shared UI trace under its mutex and keeps
    // the line indices slot 0 started. BoxTexts collects the text of every box, and LastEnd
    // reports how the last recorded run ended. Parameterised suites pair scripts with expected
    // paths, for bounds with the counter values shown on the grid, repeat counts with run counts,
    // and broken scripts with the failing line and message.
    std::lock_guard lock(fx.ui.mutex);
    std::vector<int> path;
    // The trace holds a slot and line index pair for every line any slot started; only slot 0's
    // pairs are kept.
    for (const auto& [slot, index] : fx.ui.trace)
        if (slot == 0) path.push_back(index);
    return path;
}

std::vector<std::string> BoxTexts(ScriptFixture& fx) {
    std::vector<std::string> texts;
    for (const auto& box : fx.boxes()) texts.push_back(box.text);
    return texts;
}

// How the last run of slot 0 ended.
RunEnd LastEnd(ScriptFixture& fx) {
    const auto ends = fx.ends();
    // With no end recorded, the result counts as Stopped.
    return ends.empty() ? RunEnd::Stopped : ends.back().second;
}

// ---- which lines run ---------------------------------------------------------

struct PathCase {
    std::string name;
    Lines lines;
    std::vector<int> path;
};

// Lets gtest print a failing case by its name.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ControlFlowPath : public ::testing::TestWithParam<PathCase> {};

// Every case must also finish with no box and end as Stopped, so a script that hits a block error
// fails here too.
TEST_P(ControlFlowPath, VisitsExactlyTheseLines) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run(GetParam().lines));
    // A jump target appears in the path only when that line starts. In FalseIfRunsElsePart the if
    // at 0 is false, so the run resumes at 3, just after else, then 4 and 5. When the if is true,
    // the else at 2 starts and sends the run past end_if to 5.
    EXPECT_EQ(Path(fx), GetParam().path);
    EXPECT_TRUE(BoxTexts(fx).empty());
    EXPECT_EQ(LastEnd(fx), RunEnd::Stopped);
}

// In EndWhileHandsBackToWhileTest, end_while at 3 returns to the test at 1. After two passes #a is
// 2, the test fails and the run resumes at 4: 0,1,2,3,1,2,3,1,4. break 0 skips the next line, or a
// whole loop opening there. goto and gosub resume just after the label line, matching Latin
// letters regardless of case. return resumes after the gosub line.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ControlFlowPath,
    ::testing::Values(
        PathCase{"FalseIfWithoutElseGoesOnAfterEndIf",
                 {"if 1 = 2", "set #a 1", "end_if", "end_script"},
                 {0, 3}},
        PathCase{"TrueIfRunsThenPartAndElseSkipsToEndIf",
                 {"if 1 = 1", "set #a 1", "else", "set #b 1", "end_if", "end_script"},
                 {0, 1, 2, 5}},
        PathCase{"FalseIfRunsElsePart",
                 {"if 1 = 2", "set #a 1", "else", "set #b 1", "end_if", "end_script"},
                 {0, 3, 4, 5}},
        PathCase{"IfNotNegates",
                 {"IF_NOT 1 = 2", "set #a 1", "else", "set #b 1", "end_if", "end_script"},
                 {0, 1, 2, 5}},
        PathCase{"FalseIfTakesTheLaterOfTwoElses",
                 {"if 1 = 2", "set #a 1", "else", "set #b 1", "else", "set #c 1", "end_if", "end_script"},
                 {0, 5, 6, 7}},
        PathCase{"InnerIfBlockIsPassedOverWhole",
                 {"if 1 = 2", "  if 1 = 1", "  else", "  end_if", "else", "set #b 1", "end_if", "end_script"},
                 {0, 5, 6, 7}},
        PathCase{"InnerElseSkipsToInnerEndIfOnly",
                 {"if 1 = 1", "if 1 = 2", "set #a 1", "else", "set #b 1", "end_if", "else", "set #c 1",
                  "end_if", "end_script"},
                 {0, 1, 4, 5, 6, 9}},
        PathCase{"CommentedBlockWordsDoNotCount",
                 {"if 1 = 2", "// end_if", "set #a 1 // else", "end_if", "end_script"},
                 {0, 4}},

        PathCase{"WhileFalseOnEntrySkipsBody",
                 {"while 1 = 2", "set #a 1", "end_while", "end_script"},
                 {0, 3}},
        PathCase{"EndWhileHandsBackToWhileTest",
                 {"set #a 0", "while #a < 2", "set #a #a + 1", "end_while", "end_script"},
                 {0, 1, 2, 3, 1, 2, 3, 1, 4}},
        PathCase{"WhileOnFirstLine",
                 {"while_not #a = 2", "set #a 2", "end_while", "end_script"},
                 {0, 1, 2, 0, 3}},
        PathCase{"EndWhileSkipsInnerWhileGoingBack",
                 {"set #a 0", "while #a < 2", "set #a #a + 1", "while 1 = 2", "end_while", "end_while",
                  "end_script"},
                 {0, 1, 2, 3, 5, 1, 2, 3, 5, 1, 6}},

        PathCase{"ContinueInForRunsEndForNext",
                 {"for #i 1 2", "continue", "set #x 1", "end_for", "end_script"},
                 {0, 1, 3, 1, 3, 4}},
        PathCase{"ContinueInWhileTestsAgain",
                 {"set #a 0", "while #a < 2", "set #a #a + 1", "continue", "set #x 1", "end_while",
                  "end_script"},
                 {0, 1, 2, 3, 5, 1, 2, 3, 5, 1, 6}},
        PathCase{"BreakInWhileGoesOnAfterEndWhile",
                 {"while 1 = 1", "break", "end_while", "end_script"},
                 {0, 1, 3}},
        PathCase{"BreakZeroSkipsTheNextLine",
                 {"break 0", "set #a 1", "set #b 1", "end_script"},
                 {0, 2, 3}},
        PathCase{"BreakZeroSkipsAWholeLoopOpeningNext",
                 {"break 0", "repeat 2", "set #a 1", "end_repeat", "end_script"},
                 {0, 4}},
        PathCase{"BreakLevelThatIsNotANumberLeavesOneLoop",
                 {"for #i 1 2", "while 1 = 1", "break x", "set #a 1", "end_while", "end_for", "end_script"},
                 {0, 1, 2, 5, 1, 2, 5, 6}},

        PathCase{"GotoGoesOnAfterTheLabelLine",
                 {"goto Skip", "set #a 1", ":SKIP", "end_script"},
                 {0, 3}},
        PathCase{"GotoBackwards",
                 {"set #a 0", ":again", "set #a #a + 1", "if #a < 2", "goto again", "end_if", "end_script"},
                 {0, 1, 2, 3, 4, 2, 3, 6}},
        PathCase{"GotoReachesTheFirstOfTwoEqualLabels",
                 {"goto twice", ":twice", "set #a 1", ":twice", "end_script"},
                 {0, 2, 3, 4}},
        PathCase{"GotoLowersOnlyLatinLettersOfItsLabel",
                 {"goto \xEC\xE5\xF2\xEA\xE0", "set #a 1", ":\xCC\xE5\xF2\xEA\xE0", "end_script"},
                 {0, 3}},
        PathCase{"GosubReturnsAfterItsLine",
                 {"gosub sub", "gosub sub", "end_script", ":sub", "return"},
                 {0, 4, 1, 4, 2}},
        PathCase{"NestedGosubsReturnInTurn",
                 {"gosub a", "end_script", ":a", "gosub b", "return", ":b", "return"},
                 {0, 3, 6, 4, 1}},
        PathCase{"ReturnWithoutGosubIsIgnored",
                 {"return", "end_script"},
                 {0, 1}}),
    [](const auto& info) { return info.param.name; });

// ---- for -----------------------------------------------------------------------

struct ForCase {
    std::string bounds;                 // after "for #i "
    // Each entry is a counter value the body ran with.
    std::vector<std::string> reported;  // the counter values the body ran with
    // The counter left after the loop, which is the last value the body ran with.
    std::string last;
};

void PrintTo(const ForCase& c, std::ostream* os) { *os << "for #i " << c.bounds; }

class ControlFlowFor : public ::testing::TestWithParam<ForCase> {};

TEST_P(ControlFlowFor, BodyRunsWithTheseValues) {
    ScriptFixture fx;
    fx.slot(0)->Shown = true;  // the counter goes to the grid on every pass
    // The body is empty, so each pass consists only of the for line and end_for.
    ASSERT_TRUE(fx.run({"for #i " + GetParam().bounds, "end_for", "end_script"}));
    std::vector<std::string> expected;
    for (const auto& v : GetParam().reported) expected.push_back("#i=" + v);
    {
        std::lock_guard lock(fx.ui.mutex);
        // One grid entry per pass, written as "#i=" followed by the value.
        EXPECT_EQ(fx.ui.grid, expected);
    }
    EXPECT_EQ(fx.num("i"), GetParam().last);
    EXPECT_TRUE(BoxTexts(fx).empty());
}

// With "0 10 3" the body runs with 0, 3, 6 and 9. The next value, 12, passes 10, so the loop ends
// and #i stays 9. The last case ends on the largest 32-bit signed value after two passes.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ControlFlowFor,
    ::testing::Values(ForCase{"1 3", {"1", "2", "3"}, "3"},
                      ForCase{"0 10 3", {"0", "3", "6", "9"}, "9"},
                      ForCase{"5 1", {"5"}, "5"},             // the body always runs once
                      ForCase{"10 0 -1", {"10"}, "10"},       // counts upwards only
                      ForCase{"-2 2 2", {"-2", "0", "2"}, "2"},
                      ForCase{"1 3 x", {"1", "2", "3"}, "3"},  // a step that is no number is 1
                      ForCase{"010 012", {"16", "17", "18"}, "18"},  // leading zero: hexadecimal
                      ForCase{"2147483646 2147483647", {"2147483646", "2147483647"}, "2147483647"}));

TEST(ControlFlowFor, CounterNameIgnoresLatinCaseAndBoundsAreSubstituted) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"set #n 3", "set #runs 0", "for #I 1 #n", "set #runs #runs + 1", "end_for",
                        "end_script"}));
    EXPECT_EQ(fx.num("i"), "3");
    EXPECT_EQ(fx.num("runs"), "3");
}

TEST(ControlFlowFor, CounterOfAnotherSlotIsNamedAsSetNamesIt) {
    ScriptFixture fx;
    auto one = fx.slot(1);
    // #i.1 names slot 1's variable the same way set would, so the loop runs in slot 0 but keeps
    // its counter in slot 1.
    ASSERT_TRUE(fx.run({"set #runs 0", "for #i.1 1 3", "set #runs #runs + 1", "end_for", "set #j #i.1",
                        "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(one->Vars.num("i"), 3);
    EXPECT_EQ(fx.num("j"), "3");
    EXPECT_EQ(fx.num("runs"), "3");
    // Slot 0 never gets a counter of its own.
    EXPECT_EQ(fx.num("i"), "missing");
}

TEST(ControlFlowFor, NestedLoopsKeepTheirOwnCounters) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"set #n 0", "for #i 1 3", "for #j 1 2", "set #n #n + 1", "end_for", "end_for",
                        "end_script"}));
    // Three outer passes of two inner ones make 6, and each counter ends at its own last value.
    EXPECT_EQ(fx.num("n"), "6");
    EXPECT_EQ(fx.num("i"), "3");
    EXPECT_EQ(fx.num("j"), "2");
}

TEST(ControlFlowFor, UnconvertibleStartEndsTheRunWithAConversionFault) {
    ScriptFixture fx;
    // "one" is not a number, so the for line at index 1 fails with a conversion fault and the run
    // ends as an error.
    ASSERT_TRUE(fx.run({"set #a 1", "for #i one 3", "end_for", "end_script"}));
    EXPECT_EQ(BoxTexts(fx), (std::vector<std::string>{"(1): Error, check the script!EConvertError     "}));
    EXPECT_EQ(LastEnd(fx), RunEnd::Error);
}

// ---- repeat ----------------------------------------------------------------------

struct RepeatCase {
    std::string count;
    std::string runs;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << "repeat " << c.count; }

class ControlFlowRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(ControlFlowRepeat, BodyRunsThisOften) {
    ScriptFixture fx;
    // #n is 0 when the count is read, so the last case works out as (0 + 2) * 2.
    ASSERT_TRUE(fx.run({"set #n 0", "repeat " + GetParam().count, "set #n #n + 1", "end_repeat", "end_script"}));
    EXPECT_EQ(fx.num("n"), GetParam().runs);
    EXPECT_TRUE(BoxTexts(fx).empty());
}

// A count of 0 or below still runs the body once. 1+2*2 gives 5, with multiplication taken first.
INSTANTIATE_TEST_SUITE_P(Counts, ControlFlowRepeat,
                         ::testing::Values(RepeatCase{"3", "3"}, RepeatCase{"1", "1"}, RepeatCase{"0", "1"},
                                           RepeatCase{"-2", "1"}, RepeatCase{"1+2*2", "5"},
                                           RepeatCase{"(#n + 2) * 2", "4"}));

TEST(ControlFlowRepeat, CountIsTakenOnceWhenTheLoopStarts) {
    ScriptFixture fx;
    // The count is read when the repeat line starts, so setting #c to 10 in the body still gives
    // two passes.
    ASSERT_TRUE(fx.run({"set #c 2", "set #n 0", "repeat #c", "set #c 10", "set #n #n + 1", "end_repeat",
                        "end_script"}));
    EXPECT_EQ(fx.num("n"), "2");
}

TEST(ControlFlowRepeat, NestedLoopsCountApart) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"set #n 0", "repeat 2", "repeat 3", "set #n #n + 1", "end_repeat", "end_repeat",
                        "end_script"}));
    // 2 times 3 passes, since the inner repeat starts a fresh count on each outer pass.
    EXPECT_EQ(fx.num("n"), "6");
}

TEST(ControlFlowRepeat, CountThatIsNoNumberEndsTheRunWithAConversionFault) {
    ScriptFixture fx;
    // #missing was never set, so the count cannot be converted.
    ASSERT_TRUE(fx.run({"set #n 0", "repeat #missing", "end_repeat", "end_script"}));
    EXPECT_EQ(BoxTexts(fx), (std::vector<std::string>{"(1): Error, check the script!EConvertError     "}));
}

// ---- frames left behind by jumps -----------------------------------------------------
// A frame that outlives its loop makes the loop's line fail when it runs again
// (1459 / 1466) or misleads the next end_for, so each test runs the loop twice.

TEST(ControlFlowFrames, BreakAndGotoOutOfLoopsDropTheirFrames) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({
        "for #pass 1 2",
        "for #i 1 3",
        "repeat 5",
        "break 2",  // leaves the repeat and the for #i
        "end_repeat",
        "end_for",
        "repeat 3",
        "goto out",  // leaves the repeat forwards
        "end_repeat",
        ":out",
        "end_for",  // must find the frame of for #pass on top
        "end_script",
    }));
    // No box on the second pass shows that neither jump left a frame behind.
    EXPECT_TRUE(BoxTexts(fx).empty());
    EXPECT_EQ(fx.num("pass"), "2");
    // break 2 comes in the first repeat pass, so for #i never goes past 1.
    EXPECT_EQ(fx.num("i"), "1");
}

TEST(ControlFlowFrames, GotoBackBeforeARepeatStartsAFreshCount) {
    ScriptFixture fx;
    // goto top resumes at the repeat line, which starts a new count of three instead of failing on
    // the frame the old count left.
    ASSERT_TRUE(fx.run({
        "set #n 0",
        ":top",
        "repeat 3",
        "set #n #n + 1",
        "if #n = 2",
        "goto top",  // once, with one pass of the first count left
        "end_if",
        "end_repeat",
        "end_script",
    }));
    EXPECT_TRUE(BoxTexts(fx).empty());
    EXPECT_EQ(fx.num("n"), "5");  // 2 before the jump, then 3 more
}

TEST(ControlFlowFrames, PendingGosubOutlivesTheWrapToLineZero) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({
        "if #w = 1",  // true on the second pass only
        "return",
        "end_if",
        "set #w 1",
        "gosub tail",
        "end_script",
        ":tail",
        "set #x 1",  // the last line: the script goes on at line 0
    }));
    EXPECT_TRUE(BoxTexts(fx).empty());
    // The first pass goes 0, 3, 4 and then to the sub at 7. After that last line the run wraps to
    // 0, where the if is now true, and return resumes at 5, just after the gosub line.
    EXPECT_EQ(Path(fx), (std::vector<int>{0, 3, 4, 7, 0, 1, 5}));
}

TEST(ControlFlowFrames, EndForAfterABreakThatAddedAnEmptyFrameWarnsAndGoesOn) {
    // break -1 stops on the for line and counts it: an empty frame is pushed
    // that names no variable.
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"break -1", "for #i 1 2", "end_for", "end_script"}));
    EXPECT_EQ(BoxTexts(fx), (std::vector<std::string>{"(2): Can't define variable name (for)"}));
    EXPECT_EQ(Path(fx), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(LastEnd(fx), RunEnd::Stopped);
}

// ---- broken blocks ---------------------------------------------------------------------

struct ErrorCase {
    std::string name;
    Lines lines;
    // Index of the last line started, the one that raised the message.
    int failingLine;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ControlFlowError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ControlFlowError, EndsTheRunOnItsLineWithThisMessage) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run(GetParam().lines));
    // Exactly one box must be shown, holding the expected message.
    EXPECT_EQ(BoxTexts(fx), std::vector<std::string>{GetParam().message});
    const std::vector<int> path = Path(fx);
    ASSERT_FALSE(path.empty());
    // The failing line must be the last one started, so nothing runs after the error.
    EXPECT_EQ(path.back(), GetParam().failingLine);
    EXPECT_EQ(LastEnd(fx), RunEnd::Error);
}

// Shared by the cases whose if or else finds no end_if of its own.
const std::string kNoEndIf = "Can't find end of IF: 'End_IF', check the script";
// Shared by the continue and break cases that find no loop to leave.
const std::string kNoEndOfCondition = "Can't find end of condition, check the script";

INSTANTIATE_TEST_SUITE_P(
    Messages, ControlFlowError,
    ::testing::Values(
        ErrorCase{"TrueIfWithoutEndIf", {"if 1 = 1", "set #a 1", "end_script"}, 0, kNoEndIf},
        ErrorCase{"EndIfClosesOnlyTheInnerIf", {"if 1 = 2", "if 1 = 1", "end_if", "end_script"}, 0, kNoEndIf},
        ErrorCase{"ElseWithoutEndIf", {"else", "end_script"}, 0, kNoEndIf},
        ErrorCase{"WhileWithoutEndWhile",
                  {"while 1 = 2", "end_script"},
                  0,
                  "Can't find end of While 'End_While', check the script"},
        ErrorCase{"EndWhileWithoutWhile",
                  {"set #a 1", "end_while", "end_script"},
                  1,
                  "Can't find begin of While 'While', check the script"},
        ErrorCase{"ForWithoutEndFor",
                  {"for #i 1 2", "end_script"},
                  0,
                  "Can't find end of For 'End_For', check the script"},
        ErrorCase{"ForCounterWithoutSharp",
                  {"for i 1 2", "end_for", "end_script"},
                  0,
                  "(0): Can't define variable name"},
        ErrorCase{"ForCounterSharpAlone",
                  {"set #a 1", "for # 1 2", "end_for", "end_script"},
                  1,
                  "(1): Can't define variable name"},
        ErrorCase{"ForLineRunAgainAfterGotoOut",
                  {":top", "for #i 1 3", "goto top", "end_for", "end_script"},
                  1,
                  "Error in interpretation script (for)"},
        ErrorCase{"RepeatLineRunAgainWhileItsLoopRuns",
                  {":top", "repeat 2", "gosub top", "end_repeat", "end_script"},
                  1,
                  "Error in interpretation script (repeat)"},
        ErrorCase{"RepeatWithoutEndRepeat",
                  {"repeat 2", "end_script"},
                  0,
                  "Can't find end of Repeat 'End_Repeat', check the script"},
        ErrorCase{"EndRepeatWithoutRepeat",
                  {"end_repeat", "end_script"},
                  0,
                  "Error in interpretation script (end_repeat)"},
        ErrorCase{"ContinueOutsideLoops", {"continue", "end_script"}, 0, kNoEndOfCondition},
        ErrorCase{"BreakOutsideLoops", {"break", "end_script"}, 0, kNoEndOfCondition},
        ErrorCase{"BreakDeeperThanTheLoops",
                  {"repeat 2", "break 2", "end_repeat", "end_script"},
                  1,
                  kNoEndOfCondition},
        ErrorCase{"BreakOutOfAForEnteredByGoto",
                  {"goto in", "for #i 1 2", ":in", "break", "end_for", "end_script"},
                  3,
                  "Nothing to break, check the script"},
        ErrorCase{"GotoUnknownLabel",
                  {"goto nowhere", "end_script"},
                  0,
                  "Label 'nowhere' not found, check the script"},
        ErrorCase{"GosubUnknownLabel",
                  {":somewhere", "gosub elsewhere", "end_script"},
                  1,
                  "Label 'elsewhere' not found, check the script"},
        ErrorCase{"GotoKeepsCyrillicCapitals",
                  {":\xCC\xE5\xF2\xEA\xE0", "goto \xCC\xE5\xF2\xEA\xE0", "end_script"},
                  1,
                  "Label '\xD0\x9C\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0' not found, check the script"},
        ErrorCase{"EndForWithNoForRunning",
                  {"end_for", "end_script"},
                  0,
                  "(0): Error, check the script!EExternal         "}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tamrel
