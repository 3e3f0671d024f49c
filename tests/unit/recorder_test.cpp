// The macro recorder on the simulated desktop: recording, the .mac file,
// playback timing and repeats, and the script commands that drive it.
#include "client/recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/macro_file.h"
#include "shell/macro_controls.h"
#include "unit/script_fixture.h"
#include "unit/temp_folder.h"

namespace tamrel {
namespace {

namespace fs = std::filesystem;
using platform::InputEvent;
using platform::sim::SimEvent;
using testing::Eventually;

// These are the message numbers stored in EventRecord.message: a KEYDOWN line reads as 256.
constexpr uint32_t kKeyDown = 256, kKeyUp = 257, kMouseMove = 512, kLButtonDown = 513, kLButtonUp = 514;

// Each test gets a fresh temporary folder set as the program folder, so plain names given to
// macro_load resolve there, and the recorder is attached to the script runtime. The state and
// played-event lists are filled by callbacks that can fire during playback while the test reads
// them, so the mutex guards them.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::FreshTempFolder("tamrel_macros_");
        fx.desktop.setProgramFolder(dir.string());
        fx.runtime.recorder = &recorder;
        recorder.setOnStateChange([this](TRecorder&, uint8_t state) {
            std::lock_guard lock(mutex);
            states.push_back(state);
        });
        // Only key, mouse and cursor events count as played input, so the counts match what a
        // macro produces. playedAt keeps the simulated tick of each event.
        fx.desktop.onEvent([this](const SimEvent& e) {
            if (e.kind != SimEvent::Kind::Key && e.kind != SimEvent::Kind::Mouse && e.kind != SimEvent::Kind::Cursor)
                return;
            std::lock_guard lock(mutex);
            played.push_back(e);
            playedAt.push_back(fx.desktop.tickCount());
        });
    }
    void TearDown() override {
        // Stop comes before the folder is removed, so that no recording or playback is still
        // running when the test ends.
        recorder.Stop();
        fs::remove_all(dir);
    }

    void Write(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
    std::string Path(const std::string& name) { return (dir / name).string(); }
    size_t PlayedCount() {
        std::lock_guard lock(mutex);
        return played.size();
    }
    // A key press (A) and a left click at 300, 200, as the user gives them.
    void PressKeyAndClick() {
        // The five values follow a macro line's order: message, paramL, paramH, time, window.
        fx.desktop.giveUserInput({kKeyDown, 0x1e41, 1, 0, 0x10010});
        fx.desktop.giveUserInput({kKeyUp, 0x1e41, 1, 0, 0x10010});
        fx.desktop.giveUserInput({kLButtonDown, 300, 200, 0, 0x10020});
        fx.desktop.giveUserInput({kLButtonUp, 300, 200, 0, 0x10020});
    }

    testing::ScriptFixture fx;
    TRecorder recorder{fx.desktop};
    fs::path dir;
    std::mutex mutex;
    std::vector<uint8_t> states;
    std::vector<SimEvent> played;
    std::vector<uint32_t> playedAt;
};

TEST_F(RecorderTest, RecordedKeyAndClickSurviveSaveAndLoadByteForByte) {
    recorder.Record(false);
    // Advancing 40 ticks before the first input makes its time at least 40.
    fx.desktop.advance(40);
    PressKeyAndClick();
    recorder.Stop();
    const std::vector<EventRecord> recorded = recorder.Events();
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0].message, kKeyDown);
    EXPECT_EQ(recorded[0].paramL, 0x1e41u);
    EXPECT_GE(recorded[0].time, 40u);  // time since the recording began
    EXPECT_LT(recorded[0].time, 2000u);
    EXPECT_EQ(recorded[2].paramL, 300u);
    EXPECT_EQ(recorded[2].window, 0x10020u);

    recorder.SaveMacro(Path("round.mac"));
    std::ifstream in(Path("round.mac"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Saved values are decimal: paramL 0x1e41 is 7745, so the file begins "KEYDOWN 77".
    EXPECT_EQ(text.str().substr(0, 10), "KEYDOWN 77");
    EXPECT_NE(text.str().find("\r\nLBUTTONDOWN 300 200 "), std::string::npos);

    recorder.ClearEvents();
    recorder.LoadMacro(Path("round.mac"));
    const std::vector<EventRecord> loaded = recorder.Events();
    ASSERT_EQ(loaded.size(), recorded.size());
    // memcmp compares whole records, so every field, time and window included, must come back
    // unchanged.
    EXPECT_EQ(std::memcmp(loaded.data(), recorded.data(), recorded.size() * sizeof(EventRecord)), 0);
}

TEST_F(RecorderTest, MessageFieldIsANameInAnyCaseOrANumber) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"keydown 65 1 0 0", 256}, {"256 65 1 0 0", 256},  {"KeyUp 65 1 0 0", 257},
        {"MOUSEMOVE 5 6 0 0", 512}, {"dde_first 0 0 0 0", 0x3E0}, {"4660 0 0 0 0", 4660},
    };
    for (const auto& [line, message] : cases) {
        // The message field is a name in any case or a decimal number.
        auto parsed = ParseMacroText(line);
        ASSERT_TRUE(std::holds_alternative<std::vector<EventRecord>>(parsed)) << line;
        EXPECT_EQ(std::get<0>(parsed).at(0).message, message) << line;
    }
    // Saved by the first name of the number, or by the number without one.
    EXPECT_EQ(MacroText({{0x0108, 1, 2, 3, 4}, {4660, 0, 4294967295u, 0, 0}}),
              "KEYLAST 1 2 3 4\r\n4660 0 4294967295 0 0\r\n");
    // Blank lines (a trailing one, as editors leave it) hold no event.
    const auto blanks = ParseMacroText("KEYDOWN 65 1 0 0\r\n\r\n  \r\nKEYUP 65 1 10 0\r\n\r\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<EventRecord>>(blanks));
    EXPECT_EQ(std::get<0>(blanks).size(), 2u);
    // A negative coordinate reads back as the saved unsigned one.
    EXPECT_EQ(std::get<0>(ParseMacroText("MOUSEMOVE -5 0 0 0")).at(0).paramL, 4294967291u);
}

TEST_F(RecorderTest, MalformedFileNamesTheLineAndKeepsTheEvents) {
    recorder.Record(false);
    PressKeyAndClick();
    recorder.Stop();
    const auto kept = recorder.Events();
    const std::pair<std::string, std::string> cases[] = {
        {"KEYDOWN 65 1 0 0\r\nKEYUP 65 1 0\r\n", "line 2: fewer than five fields"},
        {"KEYDOWN 65 1 0 0\r\n\r\nKEYUP 65 1\r\n", "line 3: fewer than five fields"},
        {"KEYDOWN 65 30 -5 0\r\n", "line 1: the time \"-5\" is not a number of milliseconds from 0 to 4294967295"},
        {"KEYDOWN sixty 1 0 0\r\n", "line 1: \"sixty\" is not a number"},
        {"KEYDOWN 65 1 0 0 trailing\r\n", "line 1: \"0 trailing\" is not a number"},
        {"KEYDOWN 65 1 0 4294967296\r\n", "line 1: \"4294967296\" is not a number"},
        {"BOGUS 65 1 0 0\r\n", "line 1: \"BOGUS\" is neither a message name nor a number"},
    };
    for (const auto& [text, problem] : cases) {
        Write("bad.mac", text);
        try {
            recorder.LoadMacro(Path("bad.mac"));
            ADD_FAILURE() << "loaded: " << text;
        } catch (const RecorderError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.mac, " + problem), std::string::npos) << e.what();
        }
        // A refused file leaves the events as they were before the load.
        EXPECT_EQ(recorder.Events(), kept) << text;
    }
    EXPECT_THROW(recorder.LoadMacro(Path("missing.mac")), RecorderError);
    EXPECT_EQ(recorder.Events(), kept);
    // A file far larger than any recording is refused without being read.
    Write("huge.mac", "KEYDOWN 65 1 0 0\r\n");
    // resize_file pads the file to one byte past 16 MB, so the refusal comes from the size alone.
    fs::resize_file(dir / "huge.mac", (16u << 20) + 1);
    try {
        recorder.LoadMacro(Path("huge.mac"));
        ADD_FAILURE() << "loaded a file over 16 MB";
    } catch (const RecorderError& e) {
        EXPECT_NE(std::string(e.what()).find("huge.mac: the file is larger than 16 MB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(recorder.Events(), kept);
}

TEST_F(RecorderTest, BreakEndsTheRecordingAndIsStoredLast) {
    recorder.Record(false);
    fx.desktop.giveUserInput({kKeyDown, 0x1e41, 1, 0, 0});
    fx.desktop.giveUserInput({kKeyDown, 0x4603, 1, 0, 0});  // Break
    fx.desktop.giveUserInput({kKeyUp, 0x1e41, 1, 0, 0});   // after the end: not recorded
    // Break ends the recording at once. The Break key-down is stored last, and the key-up after it
    // is not recorded.
    EXPECT_EQ(recorder.State(), TRecorder::Idle);
    const auto events = recorder.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back().paramL, 0x4603u);
    std::lock_guard lock(mutex);
    // The state callback reports Recording and then Idle.
    EXPECT_EQ(states, (std::vector<uint8_t>{TRecorder::Recording, TRecorder::Idle}));
}

TEST_F(RecorderTest, AppendingContinuesTheOldTimeline) {
    recorder.Record(false);
    fx.desktop.advance(1000);
    fx.desktop.giveUserInput({kKeyDown, 0x1e41, 1, 0, 0});
    recorder.Stop();
    // Record(true) resumes the timeline, so the second event's time stays within 1000 of the first
    // even though 5000 ticks passed in between.
    fx.desktop.advance(5000);  // the pause between the two recordings is left out
    recorder.Record(true);
    fx.desktop.giveUserInput({kKeyUp, 0x1e41, 1, 0, 0});
    recorder.Stop();
    const auto events = recorder.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_GE(events[1].time, events[0].time);
    EXPECT_LT(events[1].time, events[0].time + 1000);
}

TEST_F(RecorderTest, RefusalsLeaveTheStateAsItWas) {
    try {
        // Three refusals (nothing to play, play while recording, record while recording) each
        // throw, and the recording goes on.
        recorder.Play();
        ADD_FAILURE();
    } catch (const RecorderError& e) {
        EXPECT_STREQ(e.what(), "Recorder: Nothing to play");
    }
    recorder.Record(false);
    try {
        recorder.Play();
        ADD_FAILURE();
    } catch (const RecorderError& e) {
        EXPECT_STREQ(e.what(), "Recorder: Not ready to play.");
    }
    try {
        recorder.Record(true);
        ADD_FAILURE();
    } catch (const RecorderError& e) {
        EXPECT_STREQ(e.what(), "Recorder: NotReady to record.");
    }
    EXPECT_EQ(recorder.State(), TRecorder::Recording);
}

// Played events come out as the simulated desktop's input: keys as key
// events, mouse events as a cursor move and the button's event.
TEST_F(RecorderTest, PlaybackGivesTheRecordedInputAndRepeats) {
    // Four lines give five events: LBUTTONDOWN becomes a cursor move and the button event, and
    // MOUSEMOVE becomes one cursor event.
    Write("one.mac", "KEYDOWN 7745 1 0 0\r\nKEYUP 7745 1 0 0\r\nLBUTTONDOWN 300 200 0 0\r\nMOUSEMOVE 310 210 0 0\r\n");
    recorder.LoadMacro(Path("one.mac"));
    for (int repeats : {3, 0, 1}) {
        {
            std::lock_guard lock(mutex);
            played.clear();
        }
        recorder.SetRepeats(repeats);
        recorder.Play();
        ASSERT_TRUE(recorder.WaitUntilNotPlaying(5000));
        // Repeats of 0 and 1 both play once; 3 plays three rounds, which is 15 events.
        const size_t rounds = repeats > 1 ? static_cast<size_t>(repeats) : 1;
        std::lock_guard lock(mutex);
        ASSERT_EQ(played.size(), 5 * rounds) << repeats;
        EXPECT_EQ(played[0].kind, SimEvent::Kind::Key);
        // A played key event takes msg from the low byte of paramL 0x1e41 and wParam from the next
        // byte.
        EXPECT_EQ(played[0].msg, 0x41u);
        EXPECT_EQ(played[0].wParam, 0x1eu);
        EXPECT_EQ(played[0].lParam, 0);
        EXPECT_EQ(played[1].lParam, 2);  // key up
        EXPECT_EQ(played[2].kind, SimEvent::Kind::Cursor);
        EXPECT_EQ(played[2].wParam, 300u);
        EXPECT_EQ(played[2].lParam, 200);
        EXPECT_EQ(played[3].kind, SimEvent::Kind::Mouse);
        EXPECT_EQ(played[3].msg, 0x2u);  // left down
        EXPECT_EQ(played[4].kind, SimEvent::Kind::Cursor);
    }
}

TEST_F(RecorderTest, LaterEventsWaitTheirOffsetTruncatedToTenthsAndScaled) {
    const struct {
        int32_t speed;
        uint32_t recorded;
        uint32_t expected;
    } cases[] = {{200, 1250, 2400}, {100, 1299, 1200}, {50, 999, 450}};
    for (const auto& c : cases) {
        Write("timed.mac", "KEYDOWN 65 1 700 0\r\nKEYUP 65 1 " + std::to_string(c.recorded) + " 0\r\n");
        recorder.LoadMacro(Path("timed.mac"));
        {
            std::lock_guard lock(mutex);
            played.clear();
            playedAt.clear();
        }
        recorder.SetSpeed(c.speed);
        recorder.SetRepeats(1);
        recorder.Play();
        ASSERT_TRUE(Eventually([&] { return PlayedCount() == 1; }));  // the first at once
        // The clock is advanced by exactly the expected wait, so the second event becomes due just
        // then.
        fx.desktop.advance(c.expected);
        ASSERT_TRUE(Eventually([&] { return PlayedCount() == 2; }));
        ASSERT_TRUE(recorder.WaitUntilNotPlaying(5000));
        std::lock_guard lock(mutex);
        EXPECT_GE(playedAt[1] - playedAt[0], c.expected) << c.speed;
        EXPECT_LT(playedAt[1] - playedAt[0], c.expected + 1000) << c.speed;
    }
}

// The first event goes out late (the hooks and the player take a while to
// start): the later ones keep their offsets from it, not from Play.
TEST_F(RecorderTest, LaterEventsAreTimedFromTheFirstEventsDelivery) {
    Write("late.mac", "KEYDOWN 65 1 0 0\r\nKEYUP 65 1 300 0\r\nKEYDOWN 66 1 500 0\r\n");
    recorder.LoadMacro(Path("late.mac"));
    auto delayed = std::make_shared<std::atomic<bool>>(false);
    // The first key event moves the clock 250 ticks forward while it is being delivered, and its
    // delivery tick is taken after that.
    fx.desktop.onEvent([this, delayed](const SimEvent& e) {
        if (e.kind != SimEvent::Kind::Key) return;
        if (!delayed->exchange(true)) {
            fx.desktop.advance(250);  // the first event reaches the client this late
        }
        std::lock_guard lock(mutex);
        playedAt.push_back(fx.desktop.tickCount());
    });
    recorder.SetSpeed(100);
    recorder.SetRepeats(1);
    recorder.Play();
    ASSERT_TRUE(recorder.WaitUntilNotPlaying(5000));
    std::lock_guard lock(mutex);
    ASSERT_EQ(playedAt.size(), 3u);
    // The later events still come 300 and 500 after the first delivery, not 50 and 250.
    EXPECT_GE(playedAt[1] - playedAt[0], 300u);
    EXPECT_LT(playedAt[1] - playedAt[0], 300u + 200u);
    EXPECT_GE(playedAt[2] - playedAt[0], 500u);
    EXPECT_LT(playedAt[2] - playedAt[0], 500u + 200u);
}

TEST_F(RecorderTest, StopEndsAnEndlessPlaybackAtOnce) {
    Write("loop.mac", "KEYDOWN 65 1 0 0\r\nKEYUP 65 1 100 0\r\n");
    recorder.LoadMacro(Path("loop.mac"));
    recorder.SetRepeats(TRecorder::kEndless);
    recorder.Play();
    ASSERT_TRUE(Eventually([&] { return PlayedCount() >= 4; }));
    recorder.Stop();
    EXPECT_EQ(recorder.State(), TRecorder::Idle);
    const size_t atStop = PlayedCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // No event is added after Stop, so the endless playback ended at once.
    EXPECT_EQ(PlayedCount(), atStop);
}

TEST_F(RecorderTest, TheUsersBreakEndsAPlaybackButAPlayedBreakDoesNot) {
    // A recording ended by Break keeps it last; playing it must not stop the repeats.
    Write("break.mac", "KEYDOWN 65 1 0 0\r\nKEYDOWN 17923 1 0 0\r\n");
    recorder.LoadMacro(Path("break.mac"));
    recorder.SetRepeats(3);
    recorder.Play();
    ASSERT_TRUE(recorder.WaitUntilNotPlaying(5000));
    // A played Break does not end playback: 3 rounds of 2 events give 6.
    EXPECT_EQ(PlayedCount(), 6u);

    recorder.SetRepeats(TRecorder::kEndless);
    recorder.Play();
    ASSERT_TRUE(Eventually([&] { return PlayedCount() >= 12; }));
    // Break given as user input ends even an endless playback.
    fx.desktop.giveUserInput({kKeyDown, 0x4603, 1, 0, 0});
    EXPECT_TRUE(recorder.WaitUntilNotPlaying(1000));
    // The watch for Break is gone with the playback: a recording can start.
    recorder.Record(false);
    EXPECT_EQ(recorder.State(), TRecorder::Recording);
}

TEST_F(RecorderTest, PlaybackTheSystemRefusesReturnsToIdle) {
    Write("one.mac", "KEYDOWN 65 1 0 0\r\n");
    recorder.LoadMacro(Path("one.mac"));
    // With the desktop refusing injected input, even an endless playback returns to Idle and plays
    // nothing.
    fx.desktop.refuseInjection(true);
    recorder.SetRepeats(TRecorder::kEndless);
    recorder.Play();
    ASSERT_TRUE(recorder.WaitUntilNotPlaying(5000));
    // The state callback can come after WaitUntilNotPlaying returns, so the test waits until both
    // states are in.
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard lock(mutex);
        return states.size() == 2;
    }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(states, (std::vector<uint8_t>{TRecorder::Playing, TRecorder::Idle}));
    EXPECT_TRUE(played.empty());
}

// ---- the script commands ---------------------------------------------------

TEST_F(RecorderTest, ScriptLoadsFromTheProgramFolderAndWaitsForThePlayback) {
    Write("round.mac", "KEYDOWN 7745 1 0 0\r\nKEYUP 7745 1 0 0\r\n");
    // macro_play 2 plays both events twice, 4 in all, and the script moves on to set #after only
    // after that.
    ASSERT_TRUE(fx.run({"macro_load round.mac", "macro_play 2", "set #after 1", "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(PlayedCount(), 4u);
    EXPECT_EQ(fx.num("after"), "1");
}

TEST_F(RecorderTest, StoppingTheScriptEndsItsPlayback) {
    Write("loop.mac", "KEYDOWN 65 1 0 0\r\nKEYUP 65 1 100 0\r\n");
    auto t = fx.slot(0);
    // 777 repeats keep the playback running; stopping the script's slot must stop it as well.
    t->Start({"macro_load loop.mac", "macro_play 777"}, "0");
    ASSERT_TRUE(Eventually([&] { return PlayedCount() >= 2; }));
    t->Stop();
    t->Join();
    EXPECT_EQ(recorder.State(), TRecorder::Idle);
}

TEST_F(RecorderTest, ScriptErrorsOfTheRecorderEndTheRun) {
    Write("bad.mac", "KEYDOWN 65 1\r\n");
    // The failed load leaves no events, so the macro_play in the next run has nothing to play.
    // Each error shows its RecorderError text in a box and ends the run before #after.
    ASSERT_TRUE(fx.run({"macro_load bad.mac", "set #after 1"}));
    ASSERT_TRUE(fx.run({"macro_play", "set #after 1"}));
    const auto boxes = fx.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("bad.mac, line 1: fewer than five fields"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[1].text.find("Recorder: Nothing to play"), std::string::npos) << boxes[1].text;
    EXPECT_EQ(fx.num("after"), "missing");
}

// ---- the Macros menu ----------------------------------------------------

TEST_F(RecorderTest, MenuRecordStartsAFreshRecordingAndPlayRepeatsAsChosen) {
    SettingsModel settings;
    MacroControls menu(recorder, settings);
    Write("old.mac", "KEYDOWN 65 1 0 0\r\n");
    menu.load(Path("old.mac"));
    // Recording from the menu drops the loaded event, so only the one new key-down is left.
    menu.record();  // drops the loaded events
    fx.desktop.giveUserInput({kKeyDown, 0x1e41, 1, 0, 0});
    menu.stop();
    ASSERT_EQ(recorder.Events().size(), 1u);
    EXPECT_LT(recorder.Events()[0].time, 1000u);  // timed from this recording's start

    // Choice 1 is stored in settings under MacrosRepCountIdx, and with one event it plays 5 times.
    menu.chooseRepeat(1);  // 5 times
    EXPECT_EQ(settings.integer("Tamrel", "MacrosRepCountIdx"), 1);
    menu.chooseSpeed(0);  // 25 %
    EXPECT_EQ(recorder.SpeedChoice, 25);
    menu.play();
    ASSERT_TRUE(recorder.WaitUntilNotPlaying(5000));
    EXPECT_EQ(PlayedCount(), 5u);

    // A stored index outside the choices reads back as 0.
    settings.setText("Tamrel", "MacrosRepCountIdx", "9");  // not a choice: once
    EXPECT_EQ(menu.repeatIndex(), 0u);

    // Record during an endless playback empties the events under it.
    menu.chooseRepeat(4);
    menu.play();
    ASSERT_TRUE(Eventually([&] { return PlayedCount() >= 8; }));
    // Recording during the endless playback ends it and empties the events, so none are left after
    // the stop.
    menu.record();
    EXPECT_EQ(recorder.State(), TRecorder::Recording);
    menu.stop();
    EXPECT_TRUE(recorder.Events().empty());
}

TEST(MacroCaptionTest, FirstWordAndTheKeyText) {
    // The first word of the label is kept and the key text is added in parentheses; an empty key
    // text leaves the word alone.
    EXPECT_EQ(CaptionWithKey("Record", "Alt + Insert"), "Record(Alt + Insert)");
    EXPECT_EQ(CaptionWithKey("Play back", "Alt + End"), "Play(Alt + End)");
    EXPECT_EQ(CaptionWithKey("Stop", ""), "Stop");
}

}  // namespace
}  // namespace tamrel
