// A client that exits while a script reads its memory or sends to it: the
// script reads the failure values and goes on, stops, pauses or warns as its
// options say, or pauses with "Cliend dead..." when told to watch the
// client; it never crashes or hangs, and it ends when stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/client_memory_values.h"
#include "client/client_profile.h"
#include "client/default_profile.h"
#include "client/simulated_client.h"
#include "unit/script_fixture.h"

namespace tamrel {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr uint32_t kPid = 4242;

// A slot bound to a simulated client of the default profile.
struct ClientWorld {
    ClientWorld() {
        std::string error;
        auto profile = ParseClientProfile(DefaultClientProfileText(), error);
        profile->character[CharField::Hits] = 55;
        profile->character.LastMessage = "You see: a cat";
        client = std::make_unique<SimulatedClient>(fx.desktop, *profile, kPid, platform::Rect{0, 0, 800, 600});
        fx.options.clientVersion = profile->version;  // scripts read the addresses of the profile's version
        window = client->window();
        fx.runtime.clientValues = &values;
        t = fx.slot(0);
        t->WorkWindow = window;
        t->ClientProcess = fx.desktop.open(kPid, 0x438).release();  // the slot owns its binding's handle
    }

    // The client's process ends: its window goes, its memory cannot be read
    // and it no longer answers.
    void KillClient() {
        fx.desktop.clearMemory(kPid);
        fx.desktop.removeWindow(window);
        fx.desktop.setIdleResult(kPid, platform::IdleResult::Failed);
    }

    // Waits until `done` holds; false after `limit`.
    template <typename Done>
    static bool WaitFor(Done done, std::chrono::milliseconds limit = 5000ms) {
        const auto deadline = Clock::now() + limit;
        while (!done() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        return done();
    }

    long LinesRun() {
        std::lock_guard lock(fx.ui.mutex);
        return static_cast<long>(fx.ui.trace.size());
    }

    testing::ScriptFixture fx;
    RecordList lastObjects, lastTargets;
    ClientMemoryValues values{fx.desktop.processes(), lastObjects, lastTargets};
    std::unique_ptr<SimulatedClient> client;
    platform::WindowHandle window = 0;
    std::shared_ptr<TScanThread> t;
};

class ClientDies : public ::testing::Test, protected ClientWorld {};

TEST_F(ClientDies, ReadsGiveTheFailureValuesAndTheScriptGoesOn) {
    ASSERT_TRUE(t->Start({"set #h hits", "set $m lastmsg", "set #n #n + 1", "send hello{enter}", "left 10 10",
                          "if hits < 0", "set #dead #dead + 1", "end_if"},
                         "1"));
    ASSERT_TRUE(WaitFor([&] { return t->Vars.num("n").value_or(0) >= 3; }));
    EXPECT_EQ(t->Vars.num("h"), 55);
    KillClient();
    // It keeps running and reads what a dead client gives.
    ASSERT_TRUE(WaitFor([&] { return t->Vars.num("dead").value_or(0) >= 3; })) << "the script stopped reading";
    EXPECT_EQ(t->Vars.num("h"), -1);
    EXPECT_EQ(t->Vars.str("m"), "error");
    EXPECT_FALSE(t->hasEnded());
    t->Stop();
    EXPECT_TRUE(WaitFor([&] { return t->hasEnded(); })) << "the slot did not end when stopped";
    t->Join();
    EXPECT_TRUE(fx.boxes().empty());
}

TEST_F(ClientDies, AReadErrorStopsPausesOrWarnsAsTheOptionsSay) {
    struct Case {
        const char* option;
        bool stops, pauses, warns;
    };
    for (const Case c : {Case{"stop", true, false, false}, Case{"pause", false, true, false},
                         Case{"inform", false, false, true}}) {
        SCOPED_TRACE(c.option);
        ClientWorld world;  // a live client for each case
        world.fx.options.stopOnReadError = c.stops;
        world.fx.options.pauseOnReadError = c.pauses;
        world.fx.options.reportReadError = c.warns;
        auto& slot = *world.t;
        ASSERT_TRUE(slot.Start({"set #n #n + 1", "set #h hits", "send hello"}, "1"));
        ASSERT_TRUE(WaitFor([&] { return slot.Vars.num("n").value_or(0) >= 3; }));
        EXPECT_TRUE(world.fx.boxes().empty());
        world.KillClient();
        if (c.stops) {
            EXPECT_TRUE(WaitFor([&] { return slot.hasEnded(); })) << "the run did not end";
        }
        if (c.pauses) {
            EXPECT_TRUE(WaitFor([&] { return slot.Paused.load(); })) << "the slot did not pause";
        }
        if (c.warns) {
            ASSERT_TRUE(WaitFor([&] { return !world.fx.boxes().empty(); })) << "no warning";
            EXPECT_EQ(world.fx.boxes().back().text, world.fx.messages.text(1456));
            EXPECT_FALSE(slot.hasEnded());
        }
        slot.Stop();
        EXPECT_TRUE(WaitFor([&] { return slot.hasEnded(); })) << "the slot did not end when stopped";
        slot.Join();
    }
}

TEST_F(ClientDies, TheSlotPausesUntilTheClientAnswersWhenAskedTo) {
    fx.options.pauseOnClientClose = true;
    ASSERT_TRUE(t->Start({"set #n #n + 1", "set #h hits"}, "1"));
    ASSERT_TRUE(WaitFor([&] { return t->Vars.num("n").value_or(0) >= 3; }));
    KillClient();
    ASSERT_TRUE(WaitFor([&] { return t->Paused.load() && !fx.boxes().empty(); })) << "the slot did not pause";
    const auto boxes = fx.boxes();
    EXPECT_EQ(boxes.back().text, fx.messages.text(1477));
    // Paused, it runs no line.
    const long before = LinesRun();
    const auto n = t->Vars.num("n");
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(LinesRun(), before);
    EXPECT_EQ(t->Vars.num("n"), n);
    // Resumed with the client still dead, it pauses again at the next line.
    t->Unpause("1");
    EXPECT_TRUE(WaitFor([&] { return t->Paused.load() && fx.boxes().size() > boxes.size(); }));
    // A client that answers again lets it run on.
    fx.desktop.setIdleResult(kPid, platform::IdleResult::Idle);
    const auto paused = t->Vars.num("n").value_or(0);
    t->Unpause("1");
    EXPECT_TRUE(WaitFor([&] { return t->Vars.num("n").value_or(0) > paused + 2; })) << "it did not run on";
    t->Stop();
    EXPECT_TRUE(WaitFor([&] { return t->hasEnded(); })) << "a slot paused on a dead client did not end";
    t->Join();
}

}  // namespace
}  // namespace tamrel
