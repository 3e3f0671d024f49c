/*
 * Runs script lines through ScriptFixture to test the set command, then reads back numeric, string
 * and array variables, the message boxes shown and how each run ended. Each test builds its own
 * fixture, and most call run with a line list that closes with end_script. The tests cover
 * expression evaluation, array sizing, the delimiter that joins array rows, another slot's
 * variables named with a ".n" suffix, and error messages. They also cover name folding of
 * Windows-1251 letters, random, timer, and reserved words written through a recording
 * ClientValues.
 */
#include <gtest/gtest.h>

#include "script_fixture.h"
#include "values/reserved_words.h"

namespace tamrel {
namespace {

using testing::ScriptFixture;

TEST(SetCommand, NumbersStringsAndArrays) {
    ScriptFixture fx;
    // 300 characters go in, but only 255 come back out: longer strings are cut at 255.
    const std::string longText(300, 'z');
    ASSERT_TRUE(fx.run({
        "set #A 5", "set #a #a + 1",
        "set #big 4294967297",
        "set #e ((5+4)/(3+-2)*7)-(2-(-5+9))*3",
        "set #h 0x1F+1",
        "set $empty",
        "set $long " + longText,
        "set $sum #a + #e",
        "set %m [3 2] x", "set %m [1] y",
        "set %n [2] 5 + 4", "set %n [1] hello world",
        "set #i 2", "set #j 1", "set %p [#i #j] 10 20",
        "end_script",
    }));
    // #A and #a name one variable, so 5 plus 1 gives 6.
    EXPECT_EQ(fx.num("a"), "6");
    // 4294967297 is 2^32 + 1, and it is kept as 1, so numbers wrap to 32 bits.
    EXPECT_EQ(fx.num("big"), "1");
    // Trace: (5+4)/(3+-2)*7 = 9/1*7 = 63, and (2-(-5+9))*3 = (2-4)*3 = -6, so 63 - (-6) = 69.
    EXPECT_EQ(fx.num("e"), "69");
    // 0x1F is 31, so 0x1F+1 gives 32.
    EXPECT_EQ(fx.num("h"), "32");
    EXPECT_EQ(fx.str("empty"), "");
    EXPECT_EQ(fx.str("long"), std::string(255, 'z'));
    // A string set puts in the values of the variables but does not work out the sum, so "#a + #e"
    // is stored as "6 + 69".
    EXPECT_EQ(fx.str("sum"), "6 + 69");
    // The lock is held while the UI's variable tables are read directly.
    std::lock_guard lock(fx.ui.mutex);
    const auto& arrays = fx.ui.vars[0].arrays;
    ASSERT_EQ(arrays.size(), 3u);
    // %m [3 2] sizes the array to 3 rows by 2 columns, and [1] alone means row 1, column 1.
    // Indices count from 1, so "y" lands at rows[0][0] and "x" at rows[2][1].
    EXPECT_EQ(arrays[0].rows.size(), 3u);
    EXPECT_EQ(arrays[0].columns, 2u);
    EXPECT_EQ(arrays[0].rows[0][0], "y");
    EXPECT_EQ(arrays[0].rows[2][1], "x");
    // "5 + 4" has an operator and is stored as 9, while "hello world" is stored as text.
    EXPECT_EQ(arrays[1].rows[1][0], "9");
    EXPECT_EQ(arrays[1].rows[0][0], "hello world");
    // Indices can be variables: [#i #j] is [2 1], which is rows[1][0].
    EXPECT_EQ(arrays[2].rows[1][0], "10 20");  // no operator: stored as written
}

TEST(SetCommand, DelimiterJoinsRowsForNumericSets) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({
        "set %a [1] 1", "set %a [1 2] 2",
        "set delimiter +", "set #plus %a [1]",
        "set delimiter", "set #joined %a [1]",
        "set delimiter , '-'", "set $dash %a [1]",
        "end_script",
    }));
    // %a row 1 holds 1 and 2. With delimiter "+", the cells join as "1+2" and evaluate to 3. With
    // an empty delimiter they join as "12", and the quoted '-' gives "1-2".
    EXPECT_EQ(fx.num("plus"), "3");
    EXPECT_EQ(fx.num("joined"), "12");
    EXPECT_EQ(fx.str("dash"), "1-2");
}

TEST(SetCommand, OtherSlotsVariables) {
    ScriptFixture fx;
    auto two = fx.slot(2);
    // Slot 2 is given k = 40 beforehand, so #k.2 + 2 stored in this slot gives 42.
    two->Vars.setNum("k", 40);
    ASSERT_TRUE(fx.run({"set #i.2 7", "set #k #k.2 + 2", "set $s.2 hi", "set %a.2 [2 2] z", "end_script"}));
    EXPECT_EQ(two->Vars.num("i"), 7);
    EXPECT_EQ(two->Vars.str("s"), "hi");
    EXPECT_EQ(two->Vars.element("a", 2, 2), "z");
    EXPECT_EQ(fx.num("k"), "42");
}

TEST(SetCommand, ErrorsShowTheirMessages) {
    struct Case {
        const char* line;
        const char* caption;
        const char* text;
    } cases[] = {
        {"set foo 1", "Tamrel Message", "(1): Can't define variable name"},
        {"set hits 1", "Tamrel Message", "(1): Can't define variable name"},
        // A reserved word evaluates its value before it is found unwritable.
        {"set hits 5*-3", "Tamrel Message", "(1): Пропущено значение (pos:2)"},
        {"set #a -2147483648 / (0-1)", "Tamrel Message", "(1): Error, check the script!EIntError         "},
        {"set %a [100000000] 1", "Tamrel Message", "(1): Error, check the script!EHeapException    "},
        {"set %a [5000 5000] 1", "Tamrel Message", "(1): Error, check the script!EHeapException    "},
        {"set #a (2+3", "Tamrel Message", "(1): Нет закрывающей скобки (pos:4)"},
        {"set #a 2+3)", "Tamrel Message", "(1): Нет открывающей скобки (pos:4)"},
        {"set #n", "Tamrel Message", "(1): Error, check the script!EConvertError     "},
        {"set #a hello", "Tamrel Message", "(1): Error, check the script!EConvertError     "},
        {"set #r random", "Tamrel Error Message", "Illegal parameter for Random"},
        {"set #r random x", "Tamrel Error Message", "Can't define Random parameter"},
        {"set #i.7 1", "Tamrel Message", "(1): Error, check the script!EExternal         "},
        {"set lasttargetid 12", "Tamrel Message", "Record with define number (12) not found"},
    };
    // A failing set line shows one box and ends the run as Error. That is why #after, on the next
    // line, stays "missing".
    for (const auto& c : cases) {
        ScriptFixture fx;
        ASSERT_TRUE(fx.run({"set #before 1", c.line, "set #after 1"})) << c.line;
        const auto boxes = fx.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.line;
        EXPECT_EQ(boxes[0].caption, c.caption) << c.line;
        EXPECT_EQ(boxes[0].text, c.text) << c.line;
        EXPECT_EQ(fx.num("after"), "missing") << c.line;
        EXPECT_EQ(fx.ends().back().second, RunEnd::Error) << c.line;
    }
}

TEST(SetCommand, NamesFoldCyrillicLettersToo) {
    // \xC6 is Ж and \xE6 ж; \xC1 is Б and \xE1 б (Windows-1251).
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({
        "set #\xC6 5",
        "if #\xC6 = 5", "set #seen 1", "end_if",
        "while #\xE6 < 7", "set #\xC6 #\xC6 + 1", "end_while",
        "set %\xC1 [1 1] x", "set $b %\xE1 [1 1]",
        "end_script",
    }));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(fx.num("seen"), "1");
    // \xC6 and \xE6 fold to one name. The loop on the lowercase name therefore counts the
    // uppercase variable from 5 up to 7.
    EXPECT_EQ(fx.num("\xE6"), "7");
    EXPECT_EQ(fx.str("b"), "x");
}

TEST(SetCommand, LowestIntegerIsAValueLikeAnyOther) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"set #m -2147483648", "set #b #m - 1", "set #c #m", "set $s #m", "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(fx.num("m"), "-2147483648");
    // -2147483648 - 1 wraps around to 2147483647.
    EXPECT_EQ(fx.num("b"), "2147483647");
    EXPECT_EQ(fx.num("c"), "-2147483648");
    EXPECT_EQ(fx.str("s"), "-2147483648");
}

TEST(SetCommand, LegacyRandomDrawsBelowItsBound) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"set #r random 10", "set #z random 1", "end_script"}));
    // random N draws from 0 to N-1, so random 1 always gives 0.
    const int r = std::stoi(fx.num("r"));
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 10);
    EXPECT_EQ(fx.num("z"), "0");
}

TEST(SetCommand, TimerRestarts) {
    ScriptFixture fx;
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"set #before timer", "set timer 99", "set #after timer", "end_script"}, "0"));
    ASSERT_TRUE(fx.waitEnd(0));
    EXPECT_LT(std::stol(fx.num("after")), 1000);
    EXPECT_LT(std::stol(fx.num("before")), 1000);
    // Here #before is not checked, because the timer has kept running across the simulated
    // advance. Only #after, read just after set timer, shows the restart.
    fx.desktop.advance(100000);
    ASSERT_TRUE(t->Start({"set #before timer", "set timer 99", "set #after timer", "end_script"}, "0"));
    ASSERT_TRUE(fx.waitEnd(0));
    EXPECT_LT(std::stol(fx.num("after")), 1000);
}

// Reads return nothing, record "12" resolves to "0100", and every write is recorded under the
// mutex.
class RecordingWriter : public ClientValues {
public:
    std::unique_ptr<Batch> newBatch() override { return std::make_unique<Batch>(); }
    std::optional<std::string> read(Reserved, int, platform::RawProcess, int, Batch*) override {
        return std::nullopt;
    }
    std::optional<std::string> lookupRecord(Reserved, std::string_view number) override {
        if (number == "12") return std::string("0100");  // row 12 of either list holds 0x100
        return std::nullopt;
    }
    bool write(Reserved w, platform::RawProcess, int, uint32_t value) override {
        std::lock_guard lock(mutex);
        writes.emplace_back(w, value);
        return true;
    }
    std::mutex mutex;
    std::vector<std::pair<Reserved, uint32_t>> writes;
};

TEST(SetCommand, WritableReservedWordsAndEasyUo) {
    ScriptFixture fx;
    RecordingWriter writer;
    fx.runtime.clientValues = &writer;
    // With a client process on slot 0, the writes to reserved words are passed to the writer.
    fx.slot(0)->ClientProcess = 1;
    ASSERT_TRUE(fx.run({"set #i 5", "set chardir 07", "set lastskill 010", "set war 5", "set lasttargetid 123456",
                        "set lastobject 12", "set easyuo*myVar hello #i", "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    // Trace: chardir 07 gives 7, lastskill 010 gives 16, war 5 gives 1, lasttargetid stays 123456,
    // and lastobject 12 is looked up as record "0100", which is 0x100.
    const std::vector<std::pair<Reserved, uint32_t>> expected = {{Reserved::CharDir, 7},
                                                                 {Reserved::LastSkill, 16},
                                                                 {Reserved::War, 1},
                                                                 {Reserved::LastTargetId, 123456},
                                                                 {Reserved::LastObject, 0x100}};
    EXPECT_EQ(writer.writes, expected);
    // easyuo*myVar substitutes #i into "hello #i" and stores the result as value myVar under the
    // Software\EasyUO key.
    EXPECT_EQ(fx.desktop.readString("Software\\EasyUO", "myVar"), "hello 5");
}

}  // namespace
}  // namespace tamrel
