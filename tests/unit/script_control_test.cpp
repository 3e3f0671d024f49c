// Scripts that start, pause, resume and stop one another by slot number.
#include <gtest/gtest.h>

#include <algorithm>

#include "script_fixture.h"

namespace tamrel {
namespace {

using testing::Eventually;
using testing::ScriptFixture;
using namespace std::chrono_literals;

// Slot 1 counts for as long as it runs.
const std::vector<std::string> kCounter = {"set #n.0 #n.0 + 1"};

// Slot 1 is given lines and a delay but is not started; start_script 1 from slot 0 starts it. The
// counter writes #n.0, and the test reads it from slot 0's variables as "n".
TEST(ScriptControl, StartPauseResumeAndStopAnotherSlot) {
    ScriptFixture fx;
    fx.slot(1)->setLines(kCounter);
    fx.slot(1)->setLineDelay("0");
    auto control = fx.slot(0);
    ASSERT_TRUE(control->Start({"start_script 1", "end_script"}, "0"));
    ASSERT_TRUE(Eventually([&] { return control->Vars.num("n").value_or(0) > 2; }));
    auto counter = fx.slot(1);

    // Each control line runs in slot 2, and the test waits for that run to end, so the command has
    // been given before the next check.
    auto runLine = [&](const std::string& line) {
        ASSERT_TRUE(fx.slot(2)->Start({line, "end_script"}, "0"));
        ASSERT_TRUE(fx.waitEnd(2));
    };
    runLine("pause_script 1");
    EXPECT_TRUE(counter->Paused);
    // After pause_script the count must stay the same across two reads 20 ms apart.
    ASSERT_TRUE(Eventually([&] {
        const auto now = control->Vars.num("n");
        std::this_thread::sleep_for(20ms);
        return control->Vars.num("n") == now;
    }));
    runLine("resume_script 1");
    const auto resumedAt = control->Vars.num("n").value_or(0);
    ASSERT_TRUE(Eventually([&] { return control->Vars.num("n").value_or(0) > resumedAt; }));
    runLine("stop_script 1");
    EXPECT_TRUE(Eventually([&] { return counter->hasEnded(); }));
    EXPECT_TRUE(fx.boxes().empty());
}

// "all" includes the calling slot and "allex" leaves it out, for both stop and pause. The caller
// goes on to set #after only when it is left out.
TEST(ScriptControl, AllAndAllExAddressTheCallerOrNot) {
    struct Case {
        const char* line;
        bool callerGoesOn;
        bool otherStopped;
        bool otherPaused;
    } cases[] = {
        {"stop_script allex", true, true, false},
        {"stop_script all", false, true, false},
        {"pause_script allex", true, false, true},
        {"pause_script all", false, false, true},
    };
    for (const auto& c : cases) {
        ScriptFixture fx;
        auto other = fx.slot(1);
        // It counts in its own variable: the caller's start empties slot 0's,
        // and counting in a missing variable would end its run.
        ASSERT_TRUE(other->Start({"set #n #n + 1"}, "0"));
        auto caller = fx.slot(0);
        ASSERT_TRUE(caller->Start({c.line, "set #after 1", "end_script"}, "0"));
        ASSERT_TRUE(Eventually([&] { return caller->hasEnded() || caller->Paused; })) << c.line;
        std::this_thread::sleep_for(20ms);
        // #after may still be live, or already in the final snapshot if the caller's run has
        // ended, so either counts.
        EXPECT_EQ(caller->Vars.num("after").has_value() || fx.num("after") == "1", c.callerGoesOn) << c.line;
        // A stop is asked of the other thread; it ends when it next looks.
        if (c.otherStopped) EXPECT_TRUE(Eventually([&] { return other->hasEnded(); })) << c.line;
        else EXPECT_FALSE(other->hasEnded()) << c.line;
        EXPECT_EQ(other->Paused.load(), c.otherPaused) << c.line;
    }
}

// resume_script all from slot 0 clears both pauses and leaves the slots running.
TEST(ScriptControl, ResumeAllWakesEveryPausedSlot) {
    ScriptFixture fx;
    auto a = fx.slot(1), b = fx.slot(2);
    // They count in their own variables: slot 0's are emptied when its run
    // starts, and a count of a missing variable is an error of the script.
    ASSERT_TRUE(a->Start({"set #n #n + 1"}, "0"));
    ASSERT_TRUE(b->Start({"set #m #m + 1"}, "0"));
    a->Pause();
    b->Pause();
    ASSERT_TRUE(fx.run({"resume_script all", "end_script"}));
    EXPECT_FALSE(a->Paused);
    EXPECT_FALSE(b->Paused);
    EXPECT_FALSE(a->hasEnded());
}

// A slot word that is missing or not a number ("allex" for resume, "all" for start, a plain word)
// ends the run with a conversion fault at index 0, so #after is never set.
TEST(ScriptControl, SlotWordsThatAreNotNumbersEndTheCallersRun) {
    for (const char* line : {"resume_script", "resume_script allex", "start_script all", "stop_script five"}) {
        ScriptFixture fx;
        ASSERT_TRUE(fx.run({line, "set #after 1"})) << line;
        ASSERT_EQ(fx.boxes().size(), 1u) << line;
        EXPECT_EQ(fx.boxes()[0].text, "(0): Error, check the script!EConvertError     ") << line;
    }
}

// None of these slot numbers shows a box or ends the run, and #after is set.
TEST(ScriptControl, NumbersOutsideTheTableAddressNothing) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"stop_script 150", "pause_script -1", "start_script 7", "resume_script 99", "set #after 1",
                        "end_script"}));
    EXPECT_EQ(fx.num("after"), "1");
    EXPECT_TRUE(fx.boxes().empty());
}

// How often slot n has started its line 0.
int FirstLineStarts(ScriptFixture& fx, int n) {
    // The bridge's mutex is held because script threads append to trace while this counts.
    std::lock_guard lock(fx.ui.mutex);
    return static_cast<int>(std::count(fx.ui.trace.begin(), fx.ui.trace.end(), std::make_pair(n, 0)));
}

TEST(ScriptControl, StartScriptLeavesARunningSlotAloneAndRestartsAnEndedOne) {
    ScriptFixture fx;
    auto other = fx.slot(1);
    other->setLines({"set #mine 1", ":loop", "goto loop"});
    other->setLineDelay("0");
    ASSERT_TRUE(fx.run({"start_script 1", "start_script 1", "start_script 0", "end_script"}));
    ASSERT_TRUE(Eventually([&] { return other->Vars.num("mine") == 1; }));
    EXPECT_EQ(FirstLineStarts(fx, 0), 1);
    EXPECT_EQ(FirstLineStarts(fx, 1), 1);

    other->Stop();
    ASSERT_TRUE(Eventually([&] { return other->hasEnded(); }));
    EXPECT_FALSE(other->Vars.num("mine"));
    ASSERT_TRUE(fx.run({"start_script 1", "end_script"}));
    ASSERT_TRUE(Eventually([&] { return other->Vars.num("mine") == 1; }));  // fresh variables, from line 0
    EXPECT_EQ(FirstLineStarts(fx, 1), 2);
    other->Stop();
}

// A start aimed at a paused, running slot only clears the pause.
TEST(ScriptControl, StartScriptClearsThePauseOfARunningSlot) {
    ScriptFixture fx;
    auto other = fx.slot(1);
    ASSERT_TRUE(other->Start(kCounter, "0"));
    other->Pause();
    ASSERT_TRUE(fx.run({"start_script 1", "end_script"}));
    EXPECT_FALSE(other->Paused);
    EXPECT_FALSE(other->hasEnded());
}

// With no matching window, start_script gives one notice naming slot 1 and starts the slot all the
// same. Once a window is added, the start binds WorkWindow and a client process handle and gives
// no further notice.
TEST(ScriptControl, StartScriptBindsTheFirstClientOrGivesANotice) {
    ScriptFixture fx;
    fx.slot(1)->setLines({"end_script"});
    ASSERT_TRUE(fx.run({"start_script 1", "end_script"}));
    {
        std::lock_guard lock(fx.ui.mutex);
        ASSERT_EQ(fx.ui.notices.size(), 1u);
        EXPECT_EQ(fx.ui.notices[0], "Error in script execution. Can't find work window. (1)");
    }
    EXPECT_TRUE(fx.waitEnd(1));  // the start went on all the same

    const auto window = fx.desktop.addWindow({0, "Ultima Online", "UO", {0, 0, 10, 10}, 77, true});
    ASSERT_TRUE(fx.run({"start_script 1", "end_script"}));
    EXPECT_TRUE(fx.waitEnd(1));
    EXPECT_EQ(fx.slot(1)->WorkWindow, window);
    EXPECT_NE(fx.slot(1)->ClientProcess, 0u);
    std::lock_guard lock(fx.ui.mutex);
    EXPECT_EQ(fx.ui.notices.size(), 1u);
}

// Each of the 30 pairs stops slot 1 and starts it again, and each start waits until the stopped
// run has ended. So ends records exactly 30 Stopped runs for slot 1, and one run is still going.
TEST(ScriptControl, RestartingAStoppedSlotOverAndOverKeepsOneRun) {
    ScriptFixture fx;
    auto other = fx.slot(1);
    other->setLines(kCounter);
    other->setLineDelay("0");
    ASSERT_TRUE(fx.run({"repeat 30", "stop_script 1", "start_script 1", "end_repeat", "end_script"}));
    EXPECT_FALSE(other->hasEnded());
    other->Stop();
    ASSERT_TRUE(Eventually([&] { return other->hasEnded(); }));
    other->Join();
    // Each start waited for the stopped run: 30 runs, each ended once.
    const auto ends = fx.ends();
    EXPECT_EQ(std::count(ends.begin(), ends.end(), std::make_pair(1, RunEnd::Stopped)), 30);
    EXPECT_TRUE(fx.boxes().empty());
}

}  // namespace
}  // namespace tamrel
