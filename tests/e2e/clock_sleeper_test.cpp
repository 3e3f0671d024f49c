// Clock and Sleeper on the real system. Bounds are wide on purpose: they tell
// a sleep of the asked length from one rounded up to the default 15.6 ms
// system tick, from a spin and from one that ends early, not fine timings.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <set>
#include <thread>

#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;

double MillisecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

TEST(Win32Sleeper, PendingWakeEndsOnlyTheNextSleep) {
    auto sleeper = CreateWin32Platform()->newSleeper();
    EXPECT_FALSE(sleeper->sleep(0));
    sleeper->wake();
    EXPECT_TRUE(sleeper->sleep(0));
    EXPECT_FALSE(sleeper->sleep(0));

    sleeper->wake();
    sleeper->wake();  // two wakes before a sleep count as one
    const auto start = Stopwatch::now();
    EXPECT_TRUE(sleeper->sleep(10000));
    EXPECT_LT(MillisecondsSince(start), 2000);
    EXPECT_FALSE(sleeper->sleep(20));
}

TEST(Win32Sleeper, WakeFromAnotherThreadEndsALongSleepAtOnce) {
    auto sleeper = CreateWin32Platform()->newSleeper();
    std::thread waker([&] {
        std::this_thread::sleep_for(100ms);
        sleeper->wake();
    });
    const auto start = Stopwatch::now();
    const bool woken = sleeper->sleep(30000);
    const double elapsed = MillisecondsSince(start);
    waker.join();
    EXPECT_TRUE(woken);
    EXPECT_GE(elapsed, 90);
    EXPECT_LT(elapsed, 5000);
}

TEST(Win32Sleeper, SleepsTheTimeAskedWithoutUsingTheProcessor) {
    auto sleeper = CreateWin32Platform()->newSleeper();
    const double cpuBefore = e2e::ThreadCpuMilliseconds();
    ASSERT_GE(cpuBefore, 0);
    const auto start = Stopwatch::now();
    EXPECT_FALSE(sleeper->sleep(300));
    const double elapsed = MillisecondsSince(start);
    const double cpu = e2e::ThreadCpuMilliseconds() - cpuBefore;
    EXPECT_GE(elapsed, 295);
    EXPECT_LT(elapsed, 1300);
    EXPECT_LT(cpu, 60) << "a spinning sleep uses the processor for the whole 300 ms";
}

TEST(Win32Sleeper, ShortSleepsAreNotRoundedUpToTheSystemTick) {
    auto sleeper = CreateWin32Platform()->newSleeper();
    const auto start = Stopwatch::now();
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(sleeper->sleep(2));
    const double elapsed = MillisecondsSince(start);
    EXPECT_GE(elapsed, 195);
    // At the default tick every 2 ms sleep takes 15.6 ms: 1560 ms in all.
    EXPECT_LT(elapsed, 1000);
}

TEST(Win32Clock, TickCountFollowsTimeAndLocalTimeIsTheCalendars) {
    auto platform = CreateWin32Platform();
    auto& clock = platform->clock();
    const uint32_t before = clock.tickCount();
    platform->newSleeper()->sleep(200);
    const uint32_t passed = clock.tickCount() - before;
    EXPECT_GE(passed, 199u);
    EXPECT_LT(passed, 2000u);

    // The counter moves by milliseconds, not by system timer steps: over
    // 60 ms of 1 ms sleeps it shows many values (a 15.6 ms step, about 4).
    auto sleeper = platform->newSleeper();
    std::set<uint32_t> seen;
    const uint32_t first = clock.tickCount();
    while (clock.tickCount() - first < 60) {
        seen.insert(clock.tickCount());
        sleeper->sleep(1);
    }
    EXPECT_GE(seen.size(), 20u);

    // Against the C library's calendar; again if a minute turned in between.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t now = std::time(nullptr);
        const std::tm c = *std::localtime(&now);
        const LocalTime t = clock.localTime();
        if (t.minute != c.tm_min) continue;
        EXPECT_EQ(t.year, c.tm_year + 1900);
        EXPECT_EQ(t.month, c.tm_mon + 1);
        EXPECT_EQ(t.day, c.tm_mday);
        EXPECT_EQ(t.hour, c.tm_hour);
        EXPECT_GE(t.millisecond, 0);
        EXPECT_LT(t.millisecond, 1000);
        return;
    }
    ADD_FAILURE() << "local time never agreed with the C library's";
}

}  // namespace
}  // namespace tamrel::platform::win32
