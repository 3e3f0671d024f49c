// wait, waitfortarget, msg, alarm, flash, exec, terminate and unknown words
// on the simulated desktop. Waits are driven by moving its clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/client_memory_values.h"
#include "client/client_profile.h"
#include "client/default_profile.h"
#include "client/simulated_client.h"
#include "script_fixture.h"

namespace tamrel {
namespace {

using testing::Eventually;
using testing::ScriptFixture;
using namespace std::chrono_literals;

// Tests the commands that wait, show text, play sounds, flash windows, or start and end processes,
// plus the reply to an unknown word, on a simulated desktop whose clock the test moves by hand.
// DefaultProfile parses the built-in client profile and dereferences the result, so it relies on
// that text parsing. ClientFixture uses it to build a simulated client at pid 4242, binds it to
// slot 0, and lets a test poke its target-cursor memory. ProbeWait runs a wait line between two
// marker sets and moves the clock in two steps. It reports whether the line still held after the
// first step and had ended after the second.
ClientProfile DefaultProfile() {
    std::string error;
    return *ParseClientProfile(DefaultClientProfileText(), error);
}

// A slot bound to a simulated client (version 2.0.3) whose target cursor
// value the test sets in its memory.
struct ClientFixture : ScriptFixture {
    // The members are built before this body runs, so the client, the open process and the memory
    // reader all exist when slot 0 is bound to them.
    ClientFixture() {
        runtime.clientValues = &values;
        options.clientVersion = kVersion203;
        slot(0)->WorkWindow = client.window();
        slot(0)->ClientProcess = process.get();
    }
    ~ClientFixture() {  // no run may outlive the client
        slot(0)->Stop();
        slot(0)->Join();
    }
    void setTarget(uint32_t value) {
        // Writes the four bytes of value at the target-cursor address that the table gives for
        // version 2.0.3, inside the client's process. Setting 1 ends a waitfortarget, while 0
        // keeps it waiting.
        desktop.pokeMemory(client.pid(), ClientAddresses().at(AddressRow::TargetCursor, kVersion203), &value, 4);
    }
    SimulatedClient client{desktop, DefaultProfile(), 4242, {100, 80, 740, 560}};
    // A handle to pid 4242, opened once and kept as slot 0's ClientProcess.
    platform::ProcessHandle process = desktop.open(4242, 0x438);
    RecordList objects, targets;
    // Reads client memory through the desktop's processes. It is declared after the two record
    // lists it takes, so they are built first.
    ClientMemoryValues values{desktop.processes(), objects, targets};
};

// Starts `waitLine` followed by "set #done 1" and reports whether the line
// is still waiting after the clock has moved by `first` ms and has ended
// after another `second` ms.
struct WaitProbe {
    // True when, after the first advance, #done is still unset and the run has not ended.
    bool heldAfterFirst = false;
    // True when the run ended within waitEnd with #done equal to 1.
    bool doneAfterSecond = false;
};

WaitProbe ProbeWait(ScriptFixture& fx, const std::string& waitLine, uint32_t first, uint32_t second) {
    auto t = fx.slot(0);
    WaitProbe probe;
    // A failed start leaves both results false, which the caller's checks then report.
    if (!t->Start({"set #in 1", waitLine, "set #done 1", "end_script"}, "0")) return probe;
    if (!Eventually([&] { return t->Vars.num("in") == 1; })) return probe;
    // sleepingNow above zero means the script thread is parked on the simulated clock, so the
    // advance below lands inside the wait and not before it.
    if (!Eventually([&] { return fx.desktop.sleepingNow() > 0; })) return probe;  // in the wait
    fx.desktop.advance(first);
    // A short real sleep gives the woken thread time to act before the held check. The simulated
    // clock does not move here.
    std::this_thread::sleep_for(20ms);
    probe.heldAfterFirst = !t->Vars.num("done") && !t->hasEnded();
    fx.desktop.advance(second);
    probe.doneAfterSecond = fx.waitEnd(0) && fx.num("done") == "1";
    return probe;
}

TEST(Commands, WaitReadsItsTimeUnits) {
    // All four forms mean 5000 ms, since $1388 is the hexadecimal form. After 4000 ms the wait is
    // still running, and 1500 more (5500 in all) ends it.
    for (const char* line : {"wait 5S", "wait 5s", "wait 5000", "wait $1388"}) {
        ScriptFixture fx;
        const WaitProbe p = ProbeWait(fx, line, 4000, 1500);
        EXPECT_TRUE(p.heldAfterFirst) << line;
        EXPECT_TRUE(p.doneAfterSecond) << line;
    }
    // "5 s" is word 1 = 5: five milliseconds.
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"wait 5 s", "set #done 1", "end_script"}));
    EXPECT_EQ(fx.num("done"), "1");
}

TEST(Commands, WaitWithAVariableAndInStepMode) {
    {
        ScriptFixture fx;
        auto t = fx.slot(0);
        // The delay comes from the variable, 500 ms, so an advance of 600 ends it.
        ASSERT_TRUE(t->Start({"set #t 500", "wait #t", "set #done 1", "end_script"}, "0"));
        ASSERT_TRUE(Eventually([&] { return t->Vars.num("t") == 500 && fx.desktop.sleepingNow() > 0; }));
        fx.desktop.advance(600);
        EXPECT_TRUE(fx.waitEnd(0));
    }
    {
        // A shown slot in step mode skips the wait: one unpause, one line.
        ScriptFixture fx;
        auto t = fx.slot(0);
        t->Shown = true;
        t->StepMode = true;
        ASSERT_TRUE(t->Start({"wait 1h", "set #done 1"}, "0"));
        t->Unpause("0");  // a step given before the thread parks is kept
        ASSERT_TRUE(Eventually([&] {
            std::lock_guard lock(fx.ui.mutex);
            // One trace entry means the first line has started.
            return fx.ui.trace.size() == 1;
        }));
        // The 30 ms pause gives the thread time to start another line if it were going to.
        std::this_thread::sleep_for(30ms);
        {
            std::lock_guard lock(fx.ui.mutex);
            EXPECT_EQ(fx.ui.trace.size(), 1u);  // one step, one line
        }
        t->Unpause("0");
        EXPECT_TRUE(Eventually([&] { return t->Vars.num("done") == 1; }));
    }
}

TEST(Commands, AWrongDelayEndsTheRun) {
    ScriptFixture fx;
    // A fractional delay is rejected: the run ends on the wait line with one box, and num reports
    // "missing" for the never-set #done.
    ASSERT_TRUE(fx.run({"wait 1.5s", "set #done 1"}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "Wrong delay specified between lines");
    EXPECT_EQ(fx.num("done"), "missing");
}

TEST(Commands, WaitForTargetDeadlines) {
    // A bare waitfortarget still holds at 9000 ms and is done by 11000. "5 s" and "soon" fall back
    // to that same limit. "2M" counts minutes: it holds at 110000 and is done by 130000, around
    // its 120000.
    struct Case {
        const char* line;
        uint32_t before;  // still waiting after this many ms
        uint32_t after;   // and done after this many more
    } cases[] = {
        {"waitfortarget 200", 100, 200},   {"waitfortarget", 9000, 2000},
        {"waitfortarget 5s", 4000, 2000},  {"waitfortarget 2M", 110000, 20000},
        {"waitfortarget 5 s", 9000, 2000}, {"waitfortarget soon", 9000, 2000},
    };
    for (const auto& c : cases) {
        // The client fixture makes the target cursor readable. No case sets it, so the deadline is
        // what ends each wait.
        ClientFixture fx;
        const WaitProbe p = ProbeWait(fx, c.line, c.before, c.after);
        EXPECT_TRUE(p.heldAfterFirst) << c.line;
        EXPECT_TRUE(p.doneAfterSecond) << c.line;
    }
}

TEST(Commands, WaitForTargetEndsWhenTheTargetCursorShowsOrTheScriptStops) {
    ClientFixture fx;
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"set #in 1", "waitfortarget 1h", "set #done 1", "end_script"}, "0"));
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("in") == 1; }));
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(t->Vars.num("done"));
    fx.setTarget(1);  // the clock does not move
    EXPECT_TRUE(fx.waitEnd(0));
    EXPECT_EQ(fx.num("done"), "1");

    // Cleared before the second run, so its waitfortarget does not end at once.
    fx.setTarget(0);
    ASSERT_TRUE(t->Start({"set #in 1", "waitfortarget 1h", "set #done 1"}, "0"));
    ASSERT_TRUE(Eventually([&] { return t->Vars.num("in") == 1; }));
    // Stop ends the hour-long wait without the clock moving.
    t->Stop();
    EXPECT_TRUE(Eventually([&] { return t->hasEnded(); }));
}

TEST(Commands, MsgShowsTheExpandedText) {
    ScriptFixture fx;
    // #n inside the text is expanded to 3.
    ASSERT_TRUE(fx.run({"set #n 3", "msg Done: #n rounds", "end_script"}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].caption, "Tamrel Message");
    EXPECT_EQ(fx.boxes()[0].text, "Done: 3 rounds");
}

TEST(Commands, AlarmPlaysTheFileOrFallsBackToTheBuiltInSound) {
    const auto wave = std::filesystem::temp_directory_path() / "tamrel_alarm_test.wav";
    {
        std::ofstream out(wave, std::ios::binary);
        // Only a short header is written, and the expected sounds show the file is still played as
        // a wave.
        out << "RIFF" << std::string(4, '\0') << "WAVEfmt ";
    }
    ScriptFixture fx;
    ASSERT_TRUE(fx.run({"alarm", "alarm nosuchfile.wav", "alarm " + wave.string(), "end_script"}));
    std::filesystem::remove(wave);
    // A bare alarm plays the built-in sound. A file that does not exist is recorded as unplayable
    // and followed by the built-in sound. The written file is played as a wave.
    const std::vector<std::string> expected = {"alarm", "unplayable nosuchfile.wav", "alarm",
                                               "wave " + wave.string()};
    EXPECT_EQ(fx.desktop.sounds(), expected);
}

TEST(Commands, FlashTheWorkWindowOrTheMainWindow) {
    ScriptFixture fx;
    auto t = fx.slot(0);
    t->WorkWindow = fx.desktop.addWindow({0, "Ultima Online", "UO", {0, 0, 10, 10}, 5, true});
    // Of the two lines, one flashes the work window and the other the main window, each exactly
    // once.
    ASSERT_TRUE(fx.run({"flash x", "flash", "end_script"}));
    int flashes = 0;
    for (const auto& e : fx.desktop.events())
        if (e.kind == platform::sim::SimEvent::Kind::Flash) {
            EXPECT_EQ(e.window, t->WorkWindow);
            ++flashes;
        }
    EXPECT_EQ(flashes, 1);
    std::lock_guard lock(fx.ui.mutex);
    EXPECT_EQ(fx.ui.mainWindowFlashes, 1);
}

TEST(Commands, ExecStartsTheCommandLineWithHashedReservedWords) {
    ClientFixture fx;
    // $file expands to notes.txt and the reserved word #name to Bob. The other words pass through
    // as written.
    ASSERT_TRUE(fx.run({"set $file notes.txt", "exec notepad.exe $file name #name", "end_script"}));
    const std::vector<std::string> expected = {"notepad.exe notes.txt name Bob"};
    EXPECT_EQ(fx.desktop.launched(), expected);
}

TEST(Commands, TerminateEndsTheProcessOfTheWindowWithThatTitle) {
    ScriptFixture fx;
    fx.desktop.addWindow({0, "Ultima Online", "Ultima Online - Tamrel", {0, 0, 10, 10}, 31, true});
    fx.desktop.addWindow({0, "Notepad", "Other", {0, 0, 10, 10}, 32, true});
    // Titles match regardless of letter case, and a title with no window does not stop the run.
    ASSERT_TRUE(fx.run({"terminate nobody", "terminate ULTIMA online - tamrel", "end_script"}));
    // The map is keyed by 31, the number given when the matching window was added. The window with
    // the other title stays.
    const std::map<uint32_t, uint32_t> expected = {{31u, 4u}};
    EXPECT_EQ(fx.desktop.terminated(), expected);
    EXPECT_EQ(fx.desktop.findByClass("Ultima Online"), 0u);
    EXPECT_NE(fx.desktop.findByTitle("Other"), 0u);
}

TEST(Commands, ShowWindowIsAnUnrecognisedWord) {
    ScriptFixture fx;
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"showwindow 1", "set #after 1", "end_script"}, "0"));
    // The slot pauses first and shows its box after.
    ASSERT_TRUE(Eventually([&] { return t->Paused.load() && !fx.boxes().empty(); }));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "Unrecognized command: showwindow");
    // Unpausing goes on after the unrecognised line, so #after is set.
    t->Unpause("0");
    EXPECT_TRUE(fx.waitEnd(0));
    EXPECT_EQ(fx.num("after"), "1");
}

}  // namespace
}  // namespace tamrel
