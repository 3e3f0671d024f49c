/*
 * Tests start TScanThread slots through ScriptFixture on the simulated desktop and watch them in
 * two ways: through a slot's live variables, and through what the fixture's bridge recorded
 * (message boxes, run ends and final variables). Waits between lines follow the simulated clock,
 * which a test moves with desktop.advance, while Eventually polls real time until the script
 * thread catches up. Before a slot is reused or its final values are read, the test calls Stop and
 * then Join. Final values come from the snapshot taken as a run ends, so fx.num only sees runs
 * that have finished.
 */
#include "engine/scan_thread.h"

#include <gtest/gtest.h>

#include <optional>

#include "script_fixture.h"

namespace tamrel {
namespace {

using testing::Eventually;
using testing::ScriptFixture;
using namespace std::chrono_literals;

// A bare number is read as milliseconds, and an s, m or h suffix in either case as seconds,
// minutes or hours (2m gives 2*60*1000 = 120000). Empty text reads as 0, a $ prefix reads hex ($10
// gives 16) and a sign is kept. A fraction, an inner space, a lone unit or any other suffix gives
// no value.
TEST(ScanThread, DelayForms) {
    struct Case {
        const char* text;
        std::optional<int32_t> ms;
    } cases[] = {
        {"", 0}, {"0", 0}, {"250", 250}, {"5s", 5000}, {"5S", 5000}, {"2m", 120000}, {"1h", 3600000},
        {"-5", -5}, {"$10", 16}, {"1.5s", std::nullopt}, {"5 s", std::nullopt}, {"s", std::nullopt},
        {"5x", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDelay(c.text), c.ms) << c.text;
}

// An empty line list makes Start return false, and the slot never counts as started.
TEST(ScanThread, ScriptWithoutLinesDoesNotStart) {
    ScriptFixture fx;
    EXPECT_FALSE(fx.slot(0)->Start({}, "0"));
    EXPECT_FALSE(fx.slot(0)->everStarted());
}

TEST(ScanThread, WrapsToLineZeroKeepingVariables) {
    ScriptFixture fx;
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"set #a #a + 1", "// the last line"}, "0"));
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("a").value_or(0) >= 3; }));
    t->Stop();
    t->Join();
    EXPECT_EQ(fx.ends().back().second, RunEnd::Stopped);
    EXPECT_FALSE(t->Vars.num("a"));  // emptied when the run ended
    EXPECT_TRUE(fx.boxes().empty());
}

// With Shown and StepMode set, the thread parks before each line and each Unpause lets one line
// through. A 5 s delay would otherwise keep #a at zero for the whole test.
TEST(ScanThread, StepModeRunsOneLinePerUnpause) {
    ScriptFixture fx;
    auto t = fx.slot(0);
    t->Shown = true;
    t->StepMode = true;
    ASSERT_TRUE(t->Start({"set #a #a + 1"}, "5s"));  // step mode skips the delay
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(t->Vars.num("a"));  // parked before the first line
    t->Unpause("5s");
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("a") == 1; }));
    // The sleep gives a second line time to run if step mode failed to park the thread.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(t->Vars.num("a"), 1);
    t->Unpause("5s");
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("a") == 2; }));
    t->Stop();  // a paused thread sees the stop
    ASSERT_TRUE(Eventually([&] { return t->hasEnded(); }));
}

TEST(ScanThread, PauseTakesEffectAtTheNextLineAndStopRestarts) {
    ScriptFixture fx;
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"set #a #a + 1"}, "0"));
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("a").value_or(0) >= 1; }));
    t->Pause();
    // The line under way ends; then the count holds.
    std::optional<int32_t> held;
    // The count is read twice, 20 ms apart, until both reads match, because the line under way
    // when Pause came may still finish.
    ASSERT_TRUE(Eventually([&] {
        held = t->Vars.num("a");
        std::this_thread::sleep_for(20ms);
        return t->Vars.num("a") == held;
    }));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(t->Vars.num("a"), held);
    t->Unpause("0");
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("a").value_or(0) > held.value_or(0); }));
    t->Stop();
    t->Join();
    // A new run of the same object starts afresh.
    ASSERT_TRUE(t->Start({"set #b 7", "end_script"}, "0"));
    ASSERT_TRUE(fx.waitEnd(0));
    // fx.num reads the snapshot of the second run; #a missing shows the restart began with empty
    // variables.
    EXPECT_EQ(fx.num("b"), "7");
    EXPECT_EQ(fx.num("a"), "missing");
}

TEST(ScanThread, WaitUsesTheClockAndStopEndsItAtOnce) {
    ScriptFixture fx;
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"set #a 1", "set #b 1"}, "5s"));
    ASSERT_TRUE(Eventually([&] { return fx.desktop.sleepingNow() > 0; }));  // in the first delay
    EXPECT_FALSE(t->Vars.num("a"));
    fx.desktop.advance(4000);  // real time passes too: stay well below 5 s
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(t->Vars.num("a"));
    fx.desktop.advance(1000);
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("a") == 1; }));
    const auto before = std::chrono::steady_clock::now();
    t->Stop();  // ends the wait before "set #b"
    t->Join();
    // Under 2 s of real time shows that Stop ended the wait rather than letting it run out.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_EQ(fx.num("b"), "missing");
}

// A comment-only line waits emptyLineDelay (5 s here) instead of the line delay of 0, so #b stays
// unset until the clock moves 5000 ms.
TEST(ScanThread, CommentOnlyLinesWaitTheEmptyLineDelay) {
    ScriptFixture fx;
    fx.options.emptyLineDelay.set("5s");
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"set #a 1", "// comment", ":label", "set #b 1", "end_script"}, "0"));
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("a") == 1; }));
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(t->Vars.num("b"));  // held by the comment line
    fx.desktop.advance(5000);
    ASSERT_TRUE(fx.waitEnd(0));  // the label line waits the line delay (0)
    EXPECT_EQ(fx.num("b"), "1");
}

TEST(ScanThread, BadDelayEndsTheRunBeforeAnyCommand) {
    ScriptFixture fx;
    ASSERT_TRUE(fx.slot(0)->Start({"set #a 1"}, "1.5s"));
    ASSERT_TRUE(fx.waitEnd(0));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].caption, "Tamrel Message");
    EXPECT_EQ(fx.boxes()[0].text, "Wrong delay specified between lines");
    EXPECT_EQ(fx.num("a"), "missing");
    EXPECT_EQ(fx.ends().back().second, RunEnd::Error);
}

// The fault text is "(index): ", then the message, then the error kind padded with spaces to 18
// characters: EConvertError has 13 letters and gets 5 spaces. The index is zero-based, so the
// eighth line reports 7.
TEST(ScanThread, FaultMessageNamesTheLineAndThePaddedKind) {
    ScriptFixture fx;
    std::vector<std::string> lines(7, "// filler");
    lines.push_back("set #a hello");  // index 7: not a number
    ASSERT_TRUE(fx.run(lines));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "(7): Error, check the script!EConvertError     ");
    EXPECT_EQ(fx.ends().back().second, RunEnd::Error);
}

// Language base 2000 changes the message text, but the kind and its padding stay. The smallest
// 32-bit integer divided by -1 has no 32-bit result and reports EIntError (9 letters plus 9
// spaces).
TEST(ScanThread, FaultMessageFollowsTheLanguageAndTheKind) {
    ScriptFixture fx;
    fx.messages.setLanguageBase(2000);
    ASSERT_TRUE(fx.run({"set #a 1", "set #b (0-2147483647-1)/(-1)"}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "(1): Ошибка, проверьте скрипт!EIntError         ");
}

// With the option at its default, an unrecognised word shows a box and pauses the slot before the
// next line, and Unpause goes on from there. With the option off, such words and a bare ":" pass
// without a box.
TEST(ScanThread, UnrecognisedWordPausesOrIsSkipped) {
    {
        ScriptFixture fx;
        auto t = fx.slot(0);
        ASSERT_TRUE(t->Start({"hello", "showwindow", "set #a 1"}, "0"));
        ASSERT_TRUE(Eventually([&] { return fx.boxes().size() == 1; }));
        EXPECT_EQ(fx.boxes()[0].text, "Unrecognized command: hello");
        EXPECT_TRUE(t->Paused);
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(t->Vars.num("a"));
        t->Unpause("0");  // goes on with the next line, which is unrecognised too
        ASSERT_TRUE(Eventually([&] { return fx.boxes().size() == 2; }));
        EXPECT_EQ(fx.boxes()[1].text, "Unrecognized command: showwindow");
        t->Stop();
    }
    {
        ScriptFixture fx;
        fx.options.pauseOnUnknownCommand = false;
        ASSERT_TRUE(fx.run({"hello", ":", "showwindow", "set #a 1", "end_script"}));
        EXPECT_TRUE(fx.boxes().empty());
        EXPECT_EQ(fx.num("a"), "1");
    }
}

TEST(ScanThread, ClientThatDoesNotAnswerPausesTheSlotOnTheSameLine) {
    ScriptFixture fx;
    fx.options.pauseOnClientClose = true;
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"set #a 1"}, "0"));  // no client bound at all
    ASSERT_TRUE(Eventually([&] { return fx.boxes().size() == 1; }));
    EXPECT_EQ(fx.boxes()[0].text, "Cliend dead...");
    EXPECT_FALSE(t->Vars.num("a"));
    t->Stop();
    t->Join();

    const uint32_t pid = 42;
    auto process = fx.desktop.open(pid, 0x438);
    fx.desktop.setIdleResult(pid, platform::IdleResult::Timeout);
    t->ClientProcess = process.release();  // the slot owns its handle
    ASSERT_TRUE(t->Start({"set #a 1"}, "0"));
    ASSERT_TRUE(Eventually([&] { return fx.boxes().size() == 2; }));
    EXPECT_EQ(fx.boxes()[1].text, "Client sooner dead, than alive...");
    fx.desktop.setIdleResult(pid, platform::IdleResult::Idle);
    t->Unpause("0");  // the same line runs again
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("a") == 1; }));
    t->Stop();
}

}  // namespace
}  // namespace tamrel

namespace tamrel {
namespace {

// The test drops its shared_ptr, then createSlot for the same number stops and joins the running
// object. The weak_ptr expiring shows nothing else still owns the old object, and the new slot
// then runs normally.
TEST(ScanThreadLifetime, ReplacingARunningSlotKeepsTheRunSafe) {
    testing::ScriptFixture fx;
    auto first = fx.slot(0);
    std::weak_ptr<TScanThread> watch = first;
    ASSERT_TRUE(first->Start({"set #a #a + 1"}, "0"));
    first.reset();
    fx.runtime.createSlot(0);  // the old object is stopped and joined
    EXPECT_TRUE(watch.expired());
    auto second = fx.slot(0);
    ASSERT_TRUE(second->Start({"set #b 1", "end_script"}, "0"));
    ASSERT_TRUE(fx.waitEnd(0));
    EXPECT_EQ(fx.num("b"), "1");
}

// Destroying the fixture destroys the Runtime while one slot loops with no delay and another sits
// in a 1 h wait. The test only finishes if both threads are woken and joined.
TEST(ScanThreadLifetime, RuntimeStopsRunningSlotsWhenItGoes) {
    auto fx = std::make_unique<testing::ScriptFixture>();
    ASSERT_TRUE(fx->slot(0)->Start({"set #a #a + 1"}, "0"));
    ASSERT_TRUE(fx->slot(1)->Start({"set #b #b + 1"}, "1h"));
    fx.reset();  // must not hang or touch freed memory
}

}  // namespace
}  // namespace tamrel
