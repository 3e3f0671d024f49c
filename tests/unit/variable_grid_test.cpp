#include "shell/variable_grid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "script_fixture.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

TEST(VariableGrid, RowsFollowTheDisplayNames) {
    VarStore names;  // the grid names "timer", "#i", "$s"
    names.appendGridName("#i");
    names.appendGridName("$s");
    names.appendGridName("#i");  // a name met again keeps its first place
    auto report = [&](VariableGrid& grid, bool timer, const char* name, const char* value) {
        grid.report(names.gridIndex(name), 2, timer, name, value);
    };
    VariableGrid grid;
    report(grid, true, "$s", "hello");
    report(grid, true, "timer", "120");
    ASSERT_EQ(grid.rows().size(), 3u);
    EXPECT_EQ(grid.rows()[0].name, "timer");
    EXPECT_EQ(grid.rows()[0].value, "120");
    EXPECT_EQ(grid.rows()[2].name, "$s");
    EXPECT_EQ(grid.rows()[2].value, "hello");

    VariableGrid hidden;  // without the timer row every variable moves up
    report(hidden, false, "timer", "120");
    EXPECT_TRUE(hidden.rows().empty());
    report(hidden, false, "#i", "5");
    ASSERT_EQ(hidden.rows().size(), 2u);
    EXPECT_EQ(hidden.rows()[0].name, "#i");
    EXPECT_TRUE(hidden.editable());
}

TEST(VariableGrid, ShownSlotReportsItsVariablesInOrder) {
    testing::ScriptFixture fx;
    fx.options.showTimerVariable = false;
    auto t = fx.slot(0);
    t->Shown = true;
    ASSERT_TRUE(t->Start({"set #i 5", "set $s x", "set #i 6", "for #k 1 2", "end_for", "end_script"}, "0"));
    ASSERT_TRUE(fx.waitEnd(0));
    std::lock_guard lock(fx.ui.mutex);
    EXPECT_EQ(fx.ui.grid, (std::vector<std::string>{"#i=5", "$s=x", "#i=6", "#k=1", "#k=2"}));
}

// A slot whose tab is not shown goes on creating variables; shown again, its
// refilled grid names every one of them in the order they came.
TEST(VariableGrid, RefillAfterAHiddenStretchNamesEveryVariable) {
    testing::ScriptFixture fx;
    auto t = fx.slot(1);
    t->Shown = false;
    ASSERT_TRUE(t->Start({"set #a 1", "set $b x", "set #c 3", "wait 1h"}, "0"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!t->Vars.num("c") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    VariableGrid grid;
    grid.refill(t->Vars, false);
    std::vector<std::string> shown;
    for (const auto& row : grid.rows()) shown.push_back(row.name + "=" + row.value);
    EXPECT_EQ(shown, (std::vector<std::string>{"#a=1", "$b=x", "#c=3"}));
    EXPECT_FALSE(fx.waitEnd(1, 0));
}

TEST(VariableGrid, EditsChangeOnlyExistingVariablesAndValidNumbers) {
    testing::ScriptFixture fx;
    auto t = fx.slot(3);
    t->Vars.setNum("i", 5);
    t->Vars.setStr("s", "old");
    EXPECT_TRUE(ApplyGridEdit(*t, "#i", "42"));
    EXPECT_FALSE(ApplyGridEdit(*t, "#i", "4x2"));
    EXPECT_TRUE(ApplyGridEdit(*t, "$s", std::string(300, 'a')));
    EXPECT_FALSE(ApplyGridEdit(*t, "#missing", "1"));
    EXPECT_FALSE(ApplyGridEdit(*t, "timer", "1"));
    EXPECT_EQ(t->Vars.num("i"), 42);
    EXPECT_EQ(t->Vars.str("s"), std::string(255, 'a'));
    EXPECT_FALSE(t->Vars.num("missing"));
}

TEST(VariableGrid, RefillAndReportsAgreeOnCyrillicNames) {
    testing::ScriptFixture fx;
    auto t = fx.slot(0);
    const std::string name = Cp1251FromUtf8("счёт");  // stored in 1251, shown in UTF-8
    t->Vars.setNum(name, 3);
    t->Vars.appendGridName("#" + name);
    t->Vars.setStr("s", Cp1251FromUtf8("мир"));
    t->Vars.appendGridName("$s");

    VariableGrid grid;
    grid.refill(t->Vars, true);
    ASSERT_EQ(grid.rows().size(), 3u);
    EXPECT_EQ(grid.rows()[0].name, "timer");
    EXPECT_EQ(grid.rows()[1].name, "#счёт");
    EXPECT_EQ(grid.rows()[1].value, "3");
    EXPECT_EQ(grid.rows()[2].value, "мир");
    // A later report of the engine lands on the same row.
    grid.report(t->Vars, true, "#счёт", "4");
    EXPECT_EQ(grid.rows()[1].value, "4");
    EXPECT_EQ(grid.rows().size(), 3u);
}

TEST(VariableGrid, CommittedEditsReachTheSlotAndTheRowShowsWhatItHolds) {
    testing::ScriptFixture fx;
    auto t = fx.slot(2);
    t->Vars.setNum("n", 1);
    t->Vars.appendGridName("#n");
    t->Vars.setStr(Cp1251FromUtf8("имя"), "a");
    t->Vars.appendGridName(Cp1251FromUtf8("$имя"));
    VariableGrid grid;
    grid.refill(t->Vars, false);
    ASSERT_EQ(grid.rows().size(), 2u);

    EXPECT_TRUE(grid.commitEdit(*t, 0, "42"));
    EXPECT_EQ(t->Vars.num("n"), 42);
    EXPECT_EQ(grid.rows()[0].value, "42");
    // Not a number: the variable and the row keep the old value.
    EXPECT_FALSE(grid.commitEdit(*t, 0, "4 2"));
    EXPECT_EQ(t->Vars.num("n"), 42);
    EXPECT_EQ(grid.rows()[0].value, "42");
    EXPECT_TRUE(grid.commitEdit(*t, 1, "текст"));
    EXPECT_EQ(t->Vars.str(Cp1251FromUtf8("имя")), Cp1251FromUtf8("текст"));
    EXPECT_EQ(grid.rows()[1].value, "текст");
    EXPECT_FALSE(grid.commitEdit(*t, 2, "1"));  // no such row

    // A variable the run has since dropped changes nothing.
    t->Vars.clear();
    EXPECT_FALSE(grid.commitEdit(*t, 0, "7"));
    EXPECT_FALSE(t->Vars.num("n"));
}

}  // namespace
}  // namespace tamrel
