// The running-line and variable displays gathered between two screen updates.
#include "shell/run_display.h"

#include <gtest/gtest.h>

#include <thread>

namespace tamrel {
namespace {

TEST(RunDisplay, KeepsTheLatestValueOfEachNameInTheOrderNamesCame) {
    RunDisplay d;
    d.variable(1, "#a", "1");
    d.variable(1, "#b", "2");
    d.variable(1, "#a", "3");
    d.variable(1, "timer", "16");
    EXPECT_EQ(d.takeVariables(1),
              (std::vector<RunDisplay::Report>{{"#a", "3"}, {"#b", "2"}, {"timer", "16"}}));
    EXPECT_TRUE(d.takeVariables(1).empty());  // taken once

    d.variable(1, "#a", "4");
    d.variable(2, "#x", "1");  // a slot whose tab was just left reports once more
    d.variable(1, "#b", "5");
    EXPECT_EQ(d.takeVariables(1), (std::vector<RunDisplay::Report>{{"#a", "4"}, {"#b", "5"}}));
    EXPECT_TRUE(d.takeVariables(2).empty());  // dropped with the take
    d.variable(1, "#a", "5");
    EXPECT_TRUE(d.takeVariables(3).empty());  // the shown slot changed: the old reports go
    EXPECT_TRUE(d.takeVariables(1).empty());
    d.variable(1, "#a", "6");
    d.drop(1);
    EXPECT_TRUE(d.takeVariables(1).empty());
}

TEST(RunDisplay, ALineMoveIsTakenOncePerSlot) {
    RunDisplay d;
    EXPECT_FALSE(d.takeLineMoved(0));
    d.lineMoved(4);
    d.lineMoved(4);
    d.lineMoved(kSlotCount);  // no such slot: ignored
    EXPECT_FALSE(d.takeLineMoved(0));
    EXPECT_TRUE(d.takeLineMoved(4));
    EXPECT_FALSE(d.takeLineMoved(4));
    EXPECT_FALSE(d.takeLineMoved(-1));
}

// A script thread reporting while the main thread takes: every name arrives
// with its last value (run under the thread sanitizer too).
TEST(RunDisplay, ReportsFromAScriptThreadAreNeverLost) {
    RunDisplay d;
    constexpr int kNames = 2000;
    std::thread script([&] {
        for (int i = 0; i < kNames; ++i) {
            d.variable(0, "#v" + std::to_string(i), "0");
            d.variable(0, "#v" + std::to_string(i), std::to_string(i));
            d.lineMoved(0);
        }
    });
    std::vector<std::string> last(kNames);
    auto take = [&] {
        for (auto& [name, value] : d.takeVariables(0)) last[static_cast<size_t>(std::stoi(name.substr(2)))] = value;
        d.takeLineMoved(0);
    };
    while (last[kNames - 1].empty() || last[kNames - 1] == "0") {
        take();
        std::this_thread::yield();
    }
    script.join();
    take();
    for (int i = 0; i < kNames; ++i) ASSERT_EQ(last[static_cast<size_t>(i)], std::to_string(i)) << i;
}

}  // namespace
}  // namespace tamrel
